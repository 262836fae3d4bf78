/*
 * Turns each timer reading into a local pose: the timer gives a normalized time, the easing
 * function shapes it, and the result goes to the transform. The two loops touch different
 * components and different parts of the pose, so an entity carrying both gets its position from
 * the first and its rotation from the second.
 */
#include "game/templates/periodic/periodic_transformation_system.h"

#include "ecs/world/dtime.h"
#include "engine/math/mathf.h"
#include "game/templates/periodic/detail/swing_rotation.h"

using ZeltoGame::Templates::PeriodicMovement::PeriodicRotateComp;
using ZeltoGame::Templates::PeriodicMovement::PeriodicTranslateComp;

void PeriodicTransformationSystem::Update() {
    for (const int i : *translateFilter) {
        const Engine::Ref<Engine::Transform>& transform = translateFilter->Get1(i).transform;
        // An object destroyed behind the entity's back has no pose to set.
        if (!transform) {
            // The timer is skipped too, so the movement does not advance while the transform is
            // missing.
            continue;
        }
        PeriodicTranslateComp& translate = translateFilter->Get2(i);
        const float s =
            Engine::Mathf::Clamp01(translate.easingFunction(translate.timer.NormalizedTimePingPong()));
        // With ends at x = 2 and x = 6, s = 0.25 gives x = 3.
        transform->SetLocalPosition(translate.startPos + (translate.endPos - translate.startPos) * s);
        translate.timer.UpdateLooped(Zelto::Ecs::DTime::deltaTime);
    }
    for (const int i : *rotationFilter) {
        const Engine::Ref<Engine::Transform>& transform = rotationFilter->Get1(i).transform;
        if (!transform) {
            continue;
        }
        PeriodicRotateComp& rotate = rotationFilter->Get2(i);
        const float s = rotate.easingFunction(rotate.timer.NormalizedTimePingPong());
        transform->SetLocalRotation(ZeltoGame::Templates::PeriodicMovement::detail::SwingRotation(
            rotate.startRotation, rotate.deltaRotation, s));
        rotate.timer.UpdateLooped(Zelto::Ecs::DTime::deltaTime);
    }
}
