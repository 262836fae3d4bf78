#include "integration/systems/destroy_system.h"

#include "ecs/world/dtime.h"
#include "engine/math/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/frustum.h"

namespace Zelto::ZeltoEcsIntegration::Systems {

void DestroySystem::Update() {
    if (const Engine::Ref<Engine::Camera> camera = Engine::Camera::Main()) {
        const Engine::Frustum::Planes planes = Engine::Frustum::PlanesFromCamera(*camera);
        for (const int i : *destroyOutOfScreenFilter) {
            const Engine::Ref<Engine::Transform>& transform = destroyOutOfScreenFilter->Get1(i).transform;
            // An object destroyed behind the entity's back has no place to test.
            if (!transform) {
                continue;
            }
            const Engine::Bounds box(transform->position(), destroyOutOfScreenFilter->Get2(i).boundSize);
            if (!Engine::Frustum::IntersectsBox(planes, box)) {
                destroyOutOfScreenFilter->GetEntity(i).Destroy();
            }
        }
    }
    for (const int i : *destroyLaterFilter) {
        Components::DestroyLaterComp& later = destroyLaterFilter->Get1(i);
        if (later.lifeTime <= 0.0f) {
            destroyLaterFilter->GetEntity(i).Destroy();
        } else {
            later.lifeTime -= Ecs::DTime::deltaTime;
        }
    }
}

}  // namespace Zelto::ZeltoEcsIntegration::Systems
