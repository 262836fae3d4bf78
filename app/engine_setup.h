#pragma once

namespace Zelto::App {

/// Installs the engine's areas the game runs on (physics, navigation, input, the screen interface,
/// animation, rendering, services), the integration, the types of the tweens, the game and its
/// templates, and the rule that a level scene is whole (ZeltoGame::Content::CheckCompleteLevel). The
/// one place the programs install engine modules. Safe to call again (each module is installed once).
void InstallEngineModules();

}  // namespace Zelto::App
