#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/transform.h"

namespace Zelto::Tween::detail {

/// The pose tweens work on: position and rotation in world space, or in the parent's space for a
/// local time line; the scale is always the local one.
struct TweenPose {
    Engine::Vector3 pos;
    Engine::Quaternion rot;
    Engine::Vector3 scale;

    static TweenPose Read(const Engine::Transform& transform, bool isLocal);
    /// The local scale first, then the position and rotation.
    void Write(Engine::Transform& transform, bool isLocal) const;
};

}  // namespace Zelto::Tween::detail
