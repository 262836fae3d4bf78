#pragma once

namespace ZeltoGame {

class SystemMaker;

/// Registers the behaviours of the throw (the joystick, the aim, the newspaper's flight and its preview) with
/// Engine::TypeRegistry; part of RegisterTypes.
void RegisterThrowTypes();

/// The makers of the systems of the throw, which the level schedule names; each is defined
/// beside its system.
extern const SystemMaker JoystickInputSystemMaker;
extern const SystemMaker InputCommandSystemMaker;
extern const SystemMaker FreeThrowSystemMaker;

}  // namespace ZeltoGame
