/*
 * Opens a tween sequence by fetching a builder for an entity.
 */
#include "tween/tween_extensions.h"

#include "integration/scene_object_entity_extensions.h"

namespace Zelto::Tween {

TweenFactory& TweenExtensions::Tween(Ecs::Entity entity, bool isLocal) {
    return TweenFactory::CreateFactory(entity, isLocal);
}

TweenFactory& TweenExtensions::Tween(const Engine::Ref<Engine::SceneObject>& sceneObject, Ecs::World& world,
                                     bool isLocal) {
    // Binding comes first because the builder reads its starting pose from a live entity's
    // transform.
    const Ecs::Entity entity =
        ZeltoEcsIntegration::SceneObjectEntityExtensions::BindToEntity(sceneObject, world);
    return Tween(entity, isLocal);
}

}  // namespace Zelto::Tween
