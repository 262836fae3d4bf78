#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace ZeltoGame::CameraSystems {

/// An extra placement of a camera entity relative to its target, used only while the camera follows
/// the target's rotation (FollowerCamComp::lookWhereTargetsLooks).
struct CameraCustomOffset {
    /// Added to the follow offset before the target's rotation turns it.
    Engine::Vector3 positionsOffset;
    /// Applied between the target's rotation and the camera's rotation relative to the target.
    Engine::Quaternion rotationOffset;
};

}  // namespace ZeltoGame::CameraSystems
