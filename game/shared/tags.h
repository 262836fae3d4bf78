// Generated from game/shared/constants_tables.json by generate_game_constants (docs/game.md):
// change the table file and run the generator rather than editing this file.
// clang-format off
#pragma once

#include <string_view>

/// The object tags by name.
namespace Tags
{
	inline constexpr std::string_view Untagged = "Untagged";
	inline constexpr std::string_view Respawn = "Respawn";
	inline constexpr std::string_view Finish = "Finish";
	inline constexpr std::string_view EditorOnly = "EditorOnly";
	inline constexpr std::string_view MainCamera = "MainCamera";
	inline constexpr std::string_view Player = "Player";
	inline constexpr std::string_view GameController = "GameController";

}
