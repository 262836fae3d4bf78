/*
 * Makes entities and ties each one to a scene object. Every route ends in the instance
 * CreateEntity, which links both sides and then runs the object's authoring behaviours. The static
 * forms differ in where the object comes from: a new empty object, a template copy, an object
 * already in the scene, or a parked view. The recursive form hands out all its entities before it
 * binds the first.
 */
#include "integration/scene_object_entity.h"

#include "base/assert.h"
#include "ecs/world/world.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "integration/components/transform_comp.h"
#include "integration/pool_manager.h"
#include "integration/scene_object_entity_pool.h"
#include "integration/serialized_component.h"

#include <vector>

namespace Zelto::ZeltoEcsIntegration {
namespace {

/// The binding behaviour of a template copy's root, which it must have.
Engine::Ref<SceneObjectEntity> RootBinding(const Engine::Ref<Engine::SceneObject>& copy) {
    Engine::Ref<SceneObjectEntity> binding = copy->GetBehaviour<SceneObjectEntity>();
    ZELTO_ASSERT(binding, "a template made into an entity needs a SceneObjectEntity on its root");
    return binding;
}

/// The name of the object CreateEntity(world) makes.
constexpr const char* NewObjectName = "New Game Object";

Ecs::Entity BindView(Ecs::World& world, Ecs::Entity entity, const Engine::Ref<SceneObjectEntity>& view) {
    // Activation comes before binding, so the object is already active when its authoring
    // behaviours add components. Code that runs on activation still finds the view's entity Null.
    view->sceneObject()->SetActive(true);
    view->CreateEntity(world, entity);
    return entity;
}

}  // namespace

void SceneObjectEntity::CreateEntity(Ecs::World& world, Ecs::Entity e) {
    ZELTO_ASSERT(!e.HasComponent<Components::TransformComp>(),
                 "binding an entity that is bound already would orphan its first object");
    // The entity field and the TransformComp are both filled before the loop below, so authoring
    // code can already get from the behaviour to its entity and from the entity to its object.
    entity = e;
    auto& link = e.AddComponent<Components::TransformComp>();
    link.transform = transform();
    link.sceneObjectEntity = Engine::Ref<SceneObjectEntity>(this);
    // Listed first: an authoring behaviour that attaches another one does not run it in this binding.
    for (const Engine::Ref<SerializedComponent>& authoring :
         sceneObject()->GetBehaviours<SerializedComponent>()) {
        // The flag is read when a behaviour's turn comes, not when the list is made, so an earlier
        // one can still switch a later one on or off.
        if (authoring->add) {
            authoring->AddComponent(entity, world);
        }
    }
}

Ecs::Entity SceneObjectEntity::CreateEntity(Ecs::World& world) {
    const Ecs::Entity entity = world.NewEntity();
    const Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create(NewObjectName);
    object->AddBehaviour<SceneObjectEntity>()->CreateEntity(world, entity);
    return entity;
}

Ecs::Entity SceneObjectEntity::CreateEntity(Ecs::World& world,
                                            const Engine::Ref<Engine::Template>& entityTemplate) {
    const Ecs::Entity entity = world.NewEntity();
    CreateEntity(world, entity, entityTemplate);
    return entity;
}

void SceneObjectEntity::CreateEntity(Ecs::World& world, Ecs::Entity entity,
                                     const Engine::Ref<Engine::Template>& entityTemplate) {
    RootBinding(Engine::Instantiate(entityTemplate))->CreateEntity(world, entity);
}

Ecs::Entity SceneObjectEntity::CreateEntity(Ecs::World& world,
                                            const Engine::Ref<Engine::Template>& entityTemplate,
                                            Engine::Vector3 pos, Engine::Quaternion rot) {
    return CreateEntity(world, world.NewEntity(), entityTemplate, pos, rot);
}

Ecs::Entity SceneObjectEntity::CreateEntity(Ecs::World& world, Ecs::Entity entity,
                                            const Engine::Ref<Engine::Template>& entityTemplate,
                                            Engine::Vector3 pos, Engine::Quaternion rot) {
    RootBinding(Engine::Instantiate(entityTemplate, pos, rot))->CreateEntity(world, entity);
    return entity;
}

Ecs::Entity SceneObjectEntity::CreateEntityRecursive(Ecs::World& world,
                                                     const Engine::Ref<Engine::Template>& entityTemplate) {
    const Engine::Ref<Engine::SceneObject> copy = Engine::Instantiate(entityTemplate);
    const std::vector<Engine::Ref<SceneObjectEntity>> bindings =
        copy->GetBehavioursInChildren<SceneObjectEntity>();
    // Checked because front() below needs at least one element. The entity returned belongs to the
    // first binding found, and slots and bindings share their indexes.
    ZELTO_ASSERT(!bindings.empty(),
                 "CreateEntityRecursive needs a SceneObjectEntity on an active object of the copy");
    std::vector<Ecs::Entity> entities(bindings.size());
    CreateEntityRecursive(world, bindings, entities);
    return entities.front();
}

void SceneObjectEntity::CreateEntityRecursive(
    Ecs::World& world, std::span<const Engine::Ref<SceneObjectEntity>> sceneObjectEntities,
    std::span<Ecs::Entity> entities) {
    // A longer span is allowed: with three bindings and five slots, slots 0 to 2 are written and
    // the last two keep their values.
    ZELTO_ASSERT(entities.size() >= sceneObjectEntities.size(), "one entity slot per binding behaviour");
    // Two loops, not one, so that objects can refer to each other. With bindings A and B, this
    // pass stores e0 in A and e1 in B; when the next pass binds A, its authoring code can read e1
    // from B, although e1 has no TransformComp yet. In a single loop B would have no new entity at
    // that point.
    for (std::size_t i = 0; i < sceneObjectEntities.size(); ++i) {
        entities[i] = world.NewEntity();
        sceneObjectEntities[i]->entity = entities[i];
    }
    for (std::size_t i = 0; i < sceneObjectEntities.size(); ++i) {
        sceneObjectEntities[i]->CreateEntity(world, entities[i]);
    }
}

Ecs::Entity SceneObjectEntity::BindSceneObjectToEntity(Ecs::World& world,
                                                       const Engine::Ref<Engine::SceneObject>& sceneObject) {
    const Ecs::Entity entity = world.NewEntity();
    // Authoring behaviours already attached to the object run within this call.
    sceneObject->AddBehaviour<SceneObjectEntity>()->CreateEntity(world, entity);
    return entity;
}

Ecs::Entity SceneObjectEntity::CreateEntityPooled(Ecs::World& world,
                                                  const Engine::Ref<Engine::Template>& entityTemplate) {
    const Ecs::Entity entity = world.NewEntity();
    return BindView(world, entity, PoolManager::GetPool(entityTemplate).GetView());
}

Ecs::Entity SceneObjectEntity::CreateEntityPooled(Ecs::World& world,
                                                  const Engine::Ref<Engine::Template>& entityTemplate,
                                                  Engine::Vector3 pos, Engine::Quaternion rot) {
    const Ecs::Entity entity = world.NewEntity();
    const Engine::Ref<SceneObjectEntity> view = PoolManager::GetPool(entityTemplate).GetView();
    // Placed while the view is still waiting to be activated, so code that runs on activation sees
    // the new pose and not the one left from its last use.
    view->transform()->SetPositionAndRotation(pos, rot);
    return BindView(world, entity, view);
}

}  // namespace Zelto::ZeltoEcsIntegration
