#pragma once

namespace ZeltoGame {

class SystemMakers;

/// Registers the behaviours of the camera (the follower camera, its shakes and the camera test scene) with
/// Engine::TypeRegistry; part of RegisterTypes.
void RegisterCameraTypes();

/// Adds the makers of the systems of the camera, each under its class name.
void AddCameraSystems(SystemMakers& makers);

}  // namespace ZeltoGame
