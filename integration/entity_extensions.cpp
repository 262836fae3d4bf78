/*
 * Reaches an entity's scene object and its relatives through the transform stored in its
 * TransformComp. Each lookup starts at GetTransform, and the scene object variants go one step on
 * from the matching transform. Nothing is cached, so a result reflects the hierarchy at the time
 * of the call.
 */
#include "integration/entity_extensions.h"

#include "base/assert.h"
#include "integration/components/transform_comp.h"

namespace Zelto::ZeltoEcsIntegration {

EntityExtensions::Children::Iterator EntityExtensions::Children::begin() const {
    // With three children the loop visits indexes 0, 1 and 2 and stops when 3 reaches
    // childCount(), which is read again at each step.
    return Iterator(GetTransform(entity_));
}

Engine::Ref<Engine::Transform> EntityExtensions::GetTransform(Ecs::Entity entity) {
    return entity.GetComponent<Components::TransformComp>().transform;
}

Engine::Ref<Engine::RectTransform> EntityExtensions::GetRectTransform(Ecs::Entity entity) {
    // The cast yields null for a plain transform, which the assert catches.
    Engine::Ref<Engine::RectTransform> rect =
        Engine::DynamicRefCast<Engine::RectTransform>(GetTransform(entity));
    ZELTO_ASSERT(rect, "the entity's object has no rectangle transform");
    return rect;
}

Engine::Ref<Engine::SceneObject> EntityExtensions::GetSceneObject(Ecs::Entity entity) {
    return GetTransform(entity)->sceneObject();
}

Engine::Ref<Engine::Transform> EntityExtensions::GetParentTransform(Ecs::Entity entity) {
    return GetTransform(entity)->parent();
}

Engine::Ref<Engine::Transform> EntityExtensions::GetFirstChildTransform(Ecs::Entity entity) {
    return GetTransform(entity)->GetChild(0);
}

Engine::Ref<Engine::SceneObject> EntityExtensions::GetParentSceneObject(Ecs::Entity entity) {
    return GetParentTransform(entity)->sceneObject();
}

Engine::Ref<Engine::SceneObject> EntityExtensions::GetFirstChildSceneObject(Ecs::Entity entity) {
    return GetFirstChildTransform(entity)->sceneObject();
}

}  // namespace Zelto::ZeltoEcsIntegration
