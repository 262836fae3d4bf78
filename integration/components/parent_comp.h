#pragma once

#include "ecs/world/entity.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Zelto::ZeltoEcsIntegration::Components {

/// Keeps its entity's object at an offset from another entity's object (ParentSystem); the entity is
/// destroyed once that one is gone. The parent entity needs a TransformComp.
struct ParentComp {
    Ecs::Entity parentEntity;
    /// In the parent's local space.
    Engine::Vector3 localPosition;
    /// Relative to the parent's world rotation.
    Engine::Quaternion localRotation;
};

}  // namespace Zelto::ZeltoEcsIntegration::Components
