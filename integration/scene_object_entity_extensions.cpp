/*
 * Forwards binding to SceneObjectEntity and undoes it without losing the object.
 */
#include "integration/scene_object_entity_extensions.h"

#include "engine/scene/destroy.h"
#include "integration/components/transform_comp.h"
#include "integration/scene_object_entity.h"

namespace Zelto::ZeltoEcsIntegration {

Ecs::Entity SceneObjectEntityExtensions::BindToEntity(const Engine::Ref<Engine::SceneObject>& sceneObject,
                                                      Ecs::World& world) {
    return SceneObjectEntity::BindSceneObjectToEntity(world, sceneObject);
}

void SceneObjectEntityExtensions::Unbind(Ecs::Entity entity) {
    auto& link = entity.GetComponent<Components::TransformComp>();
    Engine::Destroy(Engine::Ref<Engine::Behaviour>(link.sceneObjectEntity));
    // Must come before the entity is destroyed: an entity that still holds this link owns the
    // object and would take it along.
    link.sceneObjectEntity = nullptr;
    entity.Destroy();
}

}  // namespace Zelto::ZeltoEcsIntegration
