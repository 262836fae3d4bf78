#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/anim/animator.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "integration/serialized_component.h"

namespace Zelto::ZeltoEcsIntegration::SerializedComponents {

/// Hands an animator to the ECS: an AnimatorComp holding it and, with `listenIk`, a new IKListenerMono
/// on the animator's own object (which may be a child of the bound one). Without an animator it logs
/// the error "Please attach an animator to , " + the object's name + "'s view" and adds nothing.
class AnimatorSerialized final : public SerializedComponent {
  public:
    /// A file that leaves it empty gets the first animator on the object or its active descendants.
    Engine::Ref<Engine::Animator> animator;
    bool listenIk = false;
    ZELTO_REFLECT(AnimatorSerialized, (SerializedComponent), (animator, listenIk))

    void AddComponent(Ecs::Entity entity, Ecs::World& world) override;

    /// The fill of an empty `animator`, run when a file describing this behaviour is loaded.
    static void FillFromObject(AnimatorSerialized& authoring);
};

}  // namespace Zelto::ZeltoEcsIntegration::SerializedComponents
