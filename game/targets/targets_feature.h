#pragma once

namespace ZeltoGame {

class SystemMakers;

/// Registers the behaviours of the targets (houses, citizens, bottles, barriers and their buttons, obstacles,
/// markers) with Engine::TypeRegistry; part of RegisterTypes.
void RegisterTargetTypes();

/// Adds the makers of the systems of the targets, each under its class name.
void AddTargetSystems(SystemMakers& makers);

}  // namespace ZeltoGame
