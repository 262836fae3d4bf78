#pragma once

#include "engine/core/ref.h"
#include "engine/physics/rigidbody.h"

namespace Zelto::ZeltoEcsIntegration::Components {

/// The rigid body on an entity's own object (RigidBodySerialized); null when the object has none.
struct RigidbodyComp {
    Engine::Ref<Engine::Rigidbody> engineRigidbody;
};

}  // namespace Zelto::ZeltoEcsIntegration::Components
