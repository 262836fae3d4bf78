#pragma once

namespace Zelto::Tween {

/// The tween library's module for Engine::TypeRegistry: registers the behaviours that scene files
/// can name (the demonstration level controller). Install it once at start-up:
/// `Engine::TypeRegistry::Install(&Zelto::Tween::RegisterTypes)`.
void RegisterTypes();

}  // namespace Zelto::Tween
