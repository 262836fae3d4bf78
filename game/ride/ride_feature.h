#pragma once

namespace ZeltoGame {

class SystemMakers;

/// Registers the behaviours of the ride (the player and its movement along the road) with
/// Engine::TypeRegistry; part of RegisterTypes.
void RegisterRideTypes();

/// Adds the makers of the systems of the ride, each under its class name.
void AddRideSystems(SystemMakers& makers);

}  // namespace ZeltoGame
