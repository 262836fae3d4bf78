#pragma once

namespace ZeltoGame {

class SystemMakers;

/// Registers the behaviours of the popups and settings (buttons, popups, the level label, the toggles,
/// vibration) with Engine::TypeRegistry; part of RegisterTypes.
void RegisterPopupTypes();

/// Adds the makers of the systems of the popups and settings, each under its class name.
void AddPopupSystems(SystemMakers& makers);

}  // namespace ZeltoGame
