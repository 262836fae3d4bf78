#pragma once

namespace ZeltoGame {

class SystemMaker;

/// Registers the behaviours of the popups and settings (buttons, popups, the level label, the toggles,
/// vibration) with Engine::TypeRegistry; part of RegisterTypes.
void RegisterPopupTypes();

/// The makers of the systems of the popups and settings, which the level schedule names; each is defined
/// beside its system.
extern const SystemMaker GameUISystemMaker;
extern const SystemMaker UIEventSystemMaker;

}  // namespace ZeltoGame
