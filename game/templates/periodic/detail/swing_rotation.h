#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace ZeltoGame::Templates::PeriodicMovement::detail {

/// The rotation `amount` of the way through a swing of Euler angles `deltaRotation` from `start`: the
/// swing turns about the object's own axes at the start (the swing's rotation is applied first).
inline Engine::Quaternion SwingRotation(Engine::Quaternion start, Engine::Vector3 deltaRotation,
                                        float amount) {
    return start * Engine::Quaternion::Euler(deltaRotation * amount);
}

}  // namespace ZeltoGame::Templates::PeriodicMovement::detail
