/*
 * Moves followers to a pose kept relative to a parent, which is either an entity or a bare
 * transform. Each kind has its own loop with the same shape: a parent that still exists places the
 * follower through Follow, a lost one ends it.
 */
#include "integration/systems/parent_system.h"

#include "engine/scene/transform.h"
#include "integration/entity_extensions.h"

namespace Zelto::ZeltoEcsIntegration::Systems {
namespace {

// With an unrotated, unscaled parent at (10, 0, 0), a localPosition of (0, 1, 0) puts the child at
// (10, 1, 0).
void Follow(Engine::Transform& child, const Engine::Transform& parent, Engine::Vector3 localPosition,
            Engine::Quaternion localRotation) {
    child.SetPositionAndRotation(parent.TransformPoint(localPosition), parent.rotation() * localRotation);
}

}  // namespace

void ParentSystem::Update() {
    for (const int i : *parentFilter) {
        const Components::ParentComp& parent = parentFilter->Get1(i);
        if (parent.parentEntity.IsAlive()) {
            Follow(*parentFilter->Get2(i).transform, *EntityExtensions::GetTransform(parent.parentEntity),
                   parent.localPosition, parent.localRotation);
        } else {
            parentFilter->GetEntity(i).Destroy();
        }
    }
    // Runs second, so an entity with both components ends up where its parent transform puts it.
    for (const int i : *parentTransformFilter) {
        const Components::ParentTransformComp& parent = parentTransformFilter->Get1(i);
        if (parent.parentTransform) {
            Follow(*parentTransformFilter->Get2(i).transform, *parent.parentTransform, parent.localPosition,
                   parent.localRotation);
        } else {
            parentTransformFilter->GetEntity(i).Destroy();
        }
    }
}

}  // namespace Zelto::ZeltoEcsIntegration::Systems
