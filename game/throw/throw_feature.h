#pragma once

namespace ZeltoGame {

class SystemMakers;

/// Registers the behaviours of the throw (the joystick, the aim, the newspaper's flight and its preview) with
/// Engine::TypeRegistry; part of RegisterTypes.
void RegisterThrowTypes();

/// Adds the makers of the systems of the throw, each under its class name.
void AddThrowSystems(SystemMakers& makers);

}  // namespace ZeltoGame
