#pragma once

#include "engine/math/quaternion.h"

namespace Engine::detail {

/// The 3x3 rotation matrix of a unit quaternion, `m[row][column]`. Rotating a vector and building a
/// rotation matrix both go through it, so the two give the same bits.
struct RotationMatrix {
    float m[3][3];
};

inline RotationMatrix RotationMatrixOf(Quaternion q) noexcept {
    const float x2 = q.x * 2.0f;
    const float y2 = q.y * 2.0f;
    const float z2 = q.z * 2.0f;
    const float xx = q.x * x2;
    const float yy = q.y * y2;
    const float zz = q.z * z2;
    const float xy = q.x * y2;
    const float xz = q.x * z2;
    const float yz = q.y * z2;
    const float wx = q.w * x2;
    const float wy = q.w * y2;
    const float wz = q.w * z2;
    return {{{1.0f - (yy + zz), xy - wz, xz + wy},
             {xy + wz, 1.0f - (xx + zz), yz - wx},
             {xz - wy, yz + wx, 1.0f - (xx + yy)}}};
}

}  // namespace Engine::detail
