#pragma once

namespace Engine::detail {

/// Registers the interface's components with the scene-file loader, each under its class name, with
/// the content checks the loader runs on them.
void RegisterUiTypes();

}  // namespace Engine::detail
