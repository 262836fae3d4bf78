#pragma once

#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace Zelto::Components {

/// The frame's snapshot of the primary pointer (the left mouse button, or the first finger), on the one
/// entity named "RawInput"; RawInputSystem refreshes it every frame. A plain record of four flags and a
/// position (16 bytes), so a recorder can store it as it is.
struct RawInputComp {
    /// The pointer is held this frame; false in the frame in which it was released.
    bool isFingerDown;
    /// The pointer went down this frame; false when it also went up this frame.
    bool isFingerDownThisFrame;
    bool isFingerUpThisFrame;
    /// The pointer is over a screen-interface widget.
    bool isOnUI;
    /// Screen pixels, (0, 0) at the bottom left; z is 0.
    Engine::Vector3 mouseScreenPos;

    [[nodiscard]] bool isFingerDownNoUI() const noexcept { return isFingerDown && !isOnUI; }
    [[nodiscard]] bool isFingerDownThisFrameNoUI() const noexcept { return isFingerDownThisFrame && !isOnUI; }
    /// The ray from the main camera, which must exist, through `mouseScreenPos`.
    [[nodiscard]] Engine::Ray InputRay() const;
    /// Where InputRay() meets the plane y = `y` (respectively z = `z`, x = `x`).
    [[nodiscard]] Engine::Vector3 InputRayAtY(float y) const;
    [[nodiscard]] Engine::Vector3 InputRayAtZ(float z) const;
    [[nodiscard]] Engine::Vector3 InputRayAtX(float x) const;
};

}  // namespace Zelto::Components
