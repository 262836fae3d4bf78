#pragma once

#include "ecs/world/entity.h"
#include "engine/math/vector3.h"

namespace Zelto::ZeltoEcsIntegration::Components {

/// Following another entity without its rotation. Declared for games; no system reads it.
struct ParentNoRotationSyncComp {
    Ecs::Entity parentEntity;
    Engine::Vector3 localPosition;
};

}  // namespace Zelto::ZeltoEcsIntegration::Components
