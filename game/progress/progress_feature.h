#pragma once

namespace ZeltoGame {

class SystemMakers;

/// Registers the behaviours of progress and the HUD (the score's floating texts and the progress bar) with
/// Engine::TypeRegistry; part of RegisterTypes.
void RegisterProgressTypes();

/// Adds the makers of the systems of progress and the HUD, each under its class name.
void AddProgressSystems(SystemMakers& makers);

}  // namespace ZeltoGame
