/*
 * Ends entities in two passes, the first by visibility or a lost object, the second by remaining
 * lifetime.
 */
#include "integration/systems/destroy_system.h"

#include "ecs/world/dtime.h"
#include "engine/math/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/frustum.h"

#include <optional>

namespace Zelto::ZeltoEcsIntegration::Systems {

void DestroySystem::Update() {
    const Engine::Ref<Engine::Camera> camera = Engine::Camera::Main();
    // Stays empty without a main camera, which skips the box test below but not the test for a
    // lost object.
    std::optional<Engine::Frustum::Planes> planes;
    if (camera) {
        planes = Engine::Frustum::PlanesFromCamera(*camera);
    }
    for (const int i : *destroyOutOfScreenFilter) {
        const Engine::Ref<Engine::Transform>& transform = destroyOutOfScreenFilter->Get1(i).transform;
        // An object destroyed behind the entity's back can never come into view again, with a camera
        // or without.
        const bool gone = !transform;
        // The lost object is tested first, because the box test reads the position through the
        // transform.
        if (gone || (planes && !Engine::Frustum::IntersectsBox(
                                   *planes, Engine::Bounds(transform->position(),
                                                           destroyOutOfScreenFilter->Get2(i).boundSize)))) {
            destroyOutOfScreenFilter->GetEntity(i).Destroy();
        }
    }
    for (const int i : *destroyLaterFilter) {
        Components::DestroyLaterComp& later = destroyLaterFilter->Get1(i);
        // Tested before the frame time is taken off: with frames of 0.02, a lifeTime of 0.05 goes
        // to 0.03, 0.01 and -0.01, and the fourth pass destroys the entity.
        if (later.lifeTime <= 0.0f) {
            destroyLaterFilter->GetEntity(i).Destroy();
        } else {
            later.lifeTime -= Ecs::DTime::deltaTime;
        }
    }
}

}  // namespace Zelto::ZeltoEcsIntegration::Systems
