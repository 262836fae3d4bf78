#pragma once

#include "engine/core/reflect.h"
#include "engine/math/vector3.h"

namespace Zelto::ZeltoEcsIntegration::Components {

/// Destroys its entity (which needs a TransformComp) in the first frame in which a box of this size
/// centred on its object's position lies wholly outside the main camera's view (DestroySystem).
struct DestroyOutOfScreenComp {
    /// The box's full size, not its half size.
    Engine::Vector3 boundSize;
    ZELTO_REFLECT(DestroyOutOfScreenComp, (), (boundSize))
};

}  // namespace Zelto::ZeltoEcsIntegration::Components
