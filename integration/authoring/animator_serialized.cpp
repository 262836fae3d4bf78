/*
 * Finds an animator while the file loads and hands it to the entity when the component is added.
 * The search can come back empty, so AddComponent still tests for null.
 */
#include "integration/authoring/animator_serialized.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "integration/behaviours/ik_listener_mono.h"
#include "integration/components/animator_comp.h"
#include "integration/detail/first_in_active_tree.h"

#include <string>

namespace Zelto::ZeltoEcsIntegration::SerializedComponents {

void AnimatorSerialized::AddComponent(Ecs::Entity entity, Ecs::World& /*world*/) {
    // Returning before the component is added leaves the entity without an AnimatorComp, rather
    // than with one that holds a null animator.
    if (!animator) {
        Engine::Log::Error("Please attach an animator to , " + sceneObject()->name() + "'s view");
        return;
    }
    auto& comp = entity.AddComponent<Components::AnimatorComp>();
    comp.animator = animator;
    if (listenIk) {
        comp.ikListener = animator->sceneObject()->AddBehaviour<IKListenerMono>();
    }
}

void AnimatorSerialized::FillFromObject(AnimatorSerialized& authoring) {
    // An animator set in the file takes precedence over the search.
    if (!authoring.animator) {
        authoring.animator = detail::FirstInActiveTree<Engine::Animator>(*authoring.sceneObject());
    }
}

}  // namespace Zelto::ZeltoEcsIntegration::SerializedComponents
