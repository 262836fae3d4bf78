#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"

namespace Zelto::ZeltoEcsIntegration {

/// Binding an existing object, and ending an entity while keeping its object.
class SceneObjectEntityExtensions {
  public:
    SceneObjectEntityExtensions() = delete;

    /// SceneObjectEntity::BindSceneObjectToEntity(world, sceneObject).
    static Ecs::Entity BindToEntity(const Engine::Ref<Engine::SceneObject>& sceneObject, Ecs::World& world);
    /// Ends a live, bound entity and leaves its object in the scene: the binding behaviour is
    /// destroyed (alone, at the end of the frame), the `TransformComp` lets go of it, and the entity is
    /// destroyed. Other behaviours stay, except those that the entity's components remove in their
    /// reset hooks (the contact listeners).
    static void Unbind(Ecs::Entity entity);
};

}  // namespace Zelto::ZeltoEcsIntegration
