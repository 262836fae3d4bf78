#pragma once

#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/transform.h"

namespace Zelto::ZeltoEcsIntegration::Components {

/// ParentComp for a transform that is not an entity's: the entity is destroyed once it is gone.
struct ParentTransformComp {
    Engine::Ref<Engine::Transform> parentTransform;
    Engine::Vector3 localPosition;
    Engine::Quaternion localRotation;
};

}  // namespace Zelto::ZeltoEcsIntegration::Components
