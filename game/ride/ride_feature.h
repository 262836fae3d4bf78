#pragma once

namespace ZeltoGame {

class SystemMaker;

/// Registers the behaviours of the ride (the player and its movement along the road) with
/// Engine::TypeRegistry; part of RegisterTypes.
void RegisterRideTypes();

/// The makers of the systems of the ride, which the level schedule names; each is defined
/// beside its system.
extern const SystemMaker MovementSystemMaker;

}  // namespace ZeltoGame
