#pragma once

namespace ZeltoGame {

class SystemMakers;

/// Registers the behaviours of the level end and progression (the finish, the end requests, scene loading)
/// with Engine::TypeRegistry; part of RegisterTypes.
void RegisterLevelTypes();

/// Adds the makers of the systems of the level end and progression, each under its class name.
void AddLevelSystems(SystemMakers& makers);

}  // namespace ZeltoGame
