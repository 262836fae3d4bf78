#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/physics/rigidbody.h"
#include "integration/serialized_component.h"

namespace Zelto::ZeltoEcsIntegration::SerializedComponents {

/// Makes its entity hear the collision reports of a rigid body: a CollisionListenerMono on the body's
/// object and a CollisionListenerComp holding it.
class CollisionListenerSerialized final : public SerializedComponent {
  public:
    /// The body whose reports are wanted; must be set. A file that leaves it empty gets the first body
    /// on the object or its active descendants.
    Engine::Ref<Engine::Rigidbody> rigidBody;
    ZELTO_REFLECT(CollisionListenerSerialized, (SerializedComponent), (rigidBody))

    void AddComponent(Ecs::Entity entity, Ecs::World& world) override;

    /// The fill of an empty `rigidBody`, run when a file describing this behaviour is loaded.
    static void FillFromObject(CollisionListenerSerialized& authoring);
};

}  // namespace Zelto::ZeltoEcsIntegration::SerializedComponents
