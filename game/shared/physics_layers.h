// Generated from game/shared/constants_tables.json by generate_game_constants (docs/game.md):
// change the table file and run the generator rather than editing this file.
// clang-format off
#pragma once

#include "engine/physics/physics.h"

#include <string_view>

/// The physics layers by name, and their numbers in the layer settings in force (-1 for a name no layer has).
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
	
	inline int DefaultLayer()
	{
		return Engine::Physics::NameToLayer(Default);
	}
	
	inline int TransparentFXLayer()
	{
		return Engine::Physics::NameToLayer(TransparentFX);
	}
	
	inline int IgnoreRaycastLayer()
	{
		return Engine::Physics::NameToLayer(IgnoreRaycast);
	}
	
	inline int WaterLayer()
	{
		return Engine::Physics::NameToLayer(Water);
	}
	
	inline int UILayer()
	{
		return Engine::Physics::NameToLayer(UI);
	}
	
	inline int PlayerLayer()
	{
		return Engine::Physics::NameToLayer(Player);
	}
	
	inline int NewspaperLayer()
	{
		return Engine::Physics::NameToLayer(Newspaper);
	}
	
	inline int HouseLayer()
	{
		return Engine::Physics::NameToLayer(House);
	}
	
	inline int CitizenLayer()
	{
		return Engine::Physics::NameToLayer(Citizen);
	}
	
	inline int PlayerBikeLayer()
	{
		return Engine::Physics::NameToLayer(PlayerBike);
	}
	
	inline int RagdollLayer()
	{
		return Engine::Physics::NameToLayer(Ragdoll);
	}
	
	inline int NonVisibleLayer()
	{
		return Engine::Physics::NameToLayer(NonVisible);
	}

}
