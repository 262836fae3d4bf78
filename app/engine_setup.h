#pragma once

namespace Zelto::App {

/// Installs the engine's areas the game runs on: input, the screen interface, animation, rendering
/// and services. The one place the programs install engine modules; a new area (physics) is added
/// here. Safe to call again (each module is installed once).
void InstallEngineModules();

}  // namespace Zelto::App
