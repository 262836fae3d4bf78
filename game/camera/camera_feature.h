#pragma once

namespace ZeltoGame {

class SystemMaker;

/// Registers the behaviours of the camera (the follower camera, its shakes and the camera test scene) with
/// Engine::TypeRegistry; part of RegisterTypes.
void RegisterCameraTypes();

/// The makers of the systems of the camera, which the level schedule names; each is defined
/// beside its system.
extern const SystemMaker FollowerCameraSystemMaker;

}  // namespace ZeltoGame
