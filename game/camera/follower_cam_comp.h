#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace ZeltoGame::Components {

/// The level's camera, kept at its authored placement relative to the followed target
/// (FollowerCameraSystem). Added by FollowerCamSerialized.
struct FollowerCamComp {
    /// Follow the target's rotation too.
    bool lookWhereTargetsLooks;
    /// The camera's position minus the target's, in world axes, as taken when the level wakes.
    Engine::Vector3 positionOffset;
    /// The camera's rotation relative to the target's, as taken when the level wakes.
    Engine::Quaternion localRotation;
};

}  // namespace ZeltoGame::Components
