#pragma once

namespace ZeltoGame {

/// The game's module for Engine::TypeRegistry: registers the level controller, the shared records'
/// behaviours, the authoring behaviours and the game's engine behaviours with the scene-file loader
/// (with the load-time content checks of those that have one). Install it once at start-up, after the
/// integration's module: `Engine::TypeRegistry::Install(&ZeltoGame::RegisterTypes)`.
void RegisterTypes();

}  // namespace ZeltoGame
