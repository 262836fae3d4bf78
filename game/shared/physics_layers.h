// Generated from game/shared/constants_tables.json by generate_game_constants (docs/game.md):
// change the table file and run the generator rather than editing this file.
// clang-format off
#pragma once

#include "engine/physics/physics.h"

#include <optional>
#include <string_view>

/// The physics layers by name, and their numbers (-1 for a name no layer has), looked up in the layer settings when the table is first used and fixed from then on.
namespace PhysicsLayers
{
	inline constexpr std::string_view Default = "Default";
	inline constexpr std::string_view TransparentFX = "TransparentFX";
	inline constexpr std::string_view IgnoreRaycast = "Ignore Raycast";
	inline constexpr std::string_view Water = "Water";
	inline constexpr std::string_view UI = "UI";
	inline constexpr std::string_view Player = "Player";
	inline constexpr std::string_view Newspaper = "Newspaper";
	inline constexpr std::string_view House = "House";
	inline constexpr std::string_view Citizen = "Citizen";
	inline constexpr std::string_view PlayerBike = "PlayerBike";
	inline constexpr std::string_view Ragdoll = "Ragdoll";
	inline constexpr std::string_view NonVisible = "NonVisible";
	
	namespace detail
	{
		/// Every number, looked up when the record is made.
		struct Numbers
		{
			int DefaultLayer = Engine::Physics::NameToLayer(Default);
			int TransparentFXLayer = Engine::Physics::NameToLayer(TransparentFX);
			int IgnoreRaycastLayer = Engine::Physics::NameToLayer(IgnoreRaycast);
			int WaterLayer = Engine::Physics::NameToLayer(Water);
			int UILayer = Engine::Physics::NameToLayer(UI);
			int PlayerLayer = Engine::Physics::NameToLayer(Player);
			int NewspaperLayer = Engine::Physics::NameToLayer(Newspaper);
			int HouseLayer = Engine::Physics::NameToLayer(House);
			int CitizenLayer = Engine::Physics::NameToLayer(Citizen);
			int PlayerBikeLayer = Engine::Physics::NameToLayer(PlayerBike);
			int RagdollLayer = Engine::Physics::NameToLayer(Ragdoll);
			int NonVisibleLayer = Engine::Physics::NameToLayer(NonVisible);
		};
		
		inline std::optional<Numbers>& Fixed()
		{
			static std::optional<Numbers> numbers;
			return numbers;
		}
		
		inline const Numbers& Get()
		{
			std::optional<Numbers>& numbers = Fixed();
			if (!numbers)
			{
				numbers.emplace();
			}
			return *numbers;
		}
	}
	
	inline int DefaultLayer()
	{
		return detail::Get().DefaultLayer;
	}
	
	inline int TransparentFXLayer()
	{
		return detail::Get().TransparentFXLayer;
	}
	
	inline int IgnoreRaycastLayer()
	{
		return detail::Get().IgnoreRaycastLayer;
	}
	
	inline int WaterLayer()
	{
		return detail::Get().WaterLayer;
	}
	
	inline int UILayer()
	{
		return detail::Get().UILayer;
	}
	
	inline int PlayerLayer()
	{
		return detail::Get().PlayerLayer;
	}
	
	inline int NewspaperLayer()
	{
		return detail::Get().NewspaperLayer;
	}
	
	inline int HouseLayer()
	{
		return detail::Get().HouseLayer;
	}
	
	inline int CitizenLayer()
	{
		return detail::Get().CitizenLayer;
	}
	
	inline int PlayerBikeLayer()
	{
		return detail::Get().PlayerBikeLayer;
	}
	
	inline int RagdollLayer()
	{
		return detail::Get().RagdollLayer;
	}
	
	inline int NonVisibleLayer()
	{
		return detail::Get().NonVisibleLayer;
	}
	
	/// Forgets the numbers: the next use looks them up again (tests that change the layer settings).
	inline void ResetForTests()
	{
		detail::Fixed().reset();
	}

}
