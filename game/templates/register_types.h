#pragma once

namespace ZeltoGame::Templates {

/// The gameplay templates' module for Engine::TypeRegistry: registers the grid, path, spline and
/// periodic-movement behaviours (with the checks of what a scene file gives them), so that scenes and
/// templates can carry them. Install it once, with the integration's module:
/// `Engine::TypeRegistry::Install(&ZeltoGame::Templates::RegisterTypes)`.
void RegisterTypes();

}  // namespace ZeltoGame::Templates
