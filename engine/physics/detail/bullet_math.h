/*
 * Converts vectors, quaternions and poses between the engine and Bullet component by component,
 * with no change of axes, units or handedness.
 */
#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

#include <btBulletDynamicsCommon.h>

/// Conversions between the engine's value types and Bullet's.
namespace Engine::detail {

[[nodiscard]] inline btVector3 ToBullet(Vector3 v) noexcept {
    return {v.x, v.y, v.z};
}
[[nodiscard]] inline Vector3 FromBullet(const btVector3& v) noexcept {
    return {v.x(), v.y(), v.z()};
}
[[nodiscard]] inline btQuaternion ToBullet(Quaternion q) noexcept {
    return {q.x, q.y, q.z, q.w};
}
[[nodiscard]] inline Quaternion FromBullet(const btQuaternion& q) noexcept {
    return {q.x(), q.y(), q.z(), q.w()};
}
// Bullet's constructor takes the rotation first, so the arguments swap places; the pose carries no
// scale.
[[nodiscard]] inline btTransform ToBullet(Vector3 position, Quaternion rotation) noexcept {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

}  // namespace Engine::detail
