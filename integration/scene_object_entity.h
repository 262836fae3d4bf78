#pragma once

#include "ecs/world/entity.h"
#include "engine/assets/template.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"

#include <span>

namespace Zelto::ZeltoEcsIntegration {

class SceneObjectEntityPool;

/// The binding behaviour: a scene object that carries one becomes an entity. Binding (the instance
/// `CreateEntity`) gives the entity a `TransformComp` that links back here, then lets every
/// `SerializedComponent` on the same object add its components. From then on the entity owns the
/// object: destroying the entity, or removing its `TransformComp`, destroys the object at the end of
/// the frame (or parks it in its pool). `SceneObjectEntityExtensions::Unbind` ends the entity and
/// leaves the object in the scene.
///
/// The static operations make entities from templates (a template's root must carry a binding
/// behaviour) and bind objects already in the scene. Templates are copied with `Engine::Instantiate`,
/// so the copy's own behaviours wake before the bind step gives it its components.
class SceneObjectEntity final : public Engine::Behaviour {
  public:
    /// The bound entity; `Entity::Null` while unbound and while a pooled view waits in its pool.
    Ecs::Entity entity = Ecs::Entity::Null;
    /// The pool the object came from; null for a plain scene object. Not owned: the pool forgets its
    /// views (sets this back to null) when it goes.
    SceneObjectEntityPool* owner = nullptr;

    /// The bind step: stores `e`, gives it a `TransformComp` pointing at this object and this behaviour,
    /// then calls `AddComponent(e, world)` of every `SerializedComponent` attached to this object (not
    /// its children) whose `add` is set, in attach order. `world` is passed through unchanged. The
    /// entity must be live and not bound yet (an entity that has a `TransformComp` would orphan its
    /// first object).
    void CreateEntity(Ecs::World& world, Ecs::Entity e);

    /// A new entity bound to a new empty root object that gets a new binding behaviour.
    static Ecs::Entity CreateEntity(Ecs::World& world);
    /// A new entity bound to a copy of the template, placed as a root at the template's own pose.
    static Ecs::Entity CreateEntity(Ecs::World& world, const Engine::Ref<Engine::Template>& entityTemplate);
    /// Binds a copy of the template to the given entity.
    static void CreateEntity(Ecs::World& world, Ecs::Entity entity,
                             const Engine::Ref<Engine::Template>& entityTemplate);
    /// A new entity bound to a copy of the template at world position `pos` and rotation `rot`.
    static Ecs::Entity CreateEntity(Ecs::World& world, const Engine::Ref<Engine::Template>& entityTemplate,
                                    Engine::Vector3 pos, Engine::Quaternion rot);
    /// Binds a copy of the template at that pose to the given entity, and returns it.
    static Ecs::Entity CreateEntity(Ecs::World& world, Ecs::Entity entity,
                                    const Engine::Ref<Engine::Template>& entityTemplate, Engine::Vector3 pos,
                                    Engine::Quaternion rot);

    /// Copies the template and binds every binding behaviour of the copy on an active object, the
    /// root's first, then its descendants depth first in child order, in two passes (see the array
    /// form). Returns the root's entity; the copy must hold at least one such binding behaviour.
    static Ecs::Entity CreateEntityRecursive(Ecs::World& world,
                                             const Engine::Ref<Engine::Template>& entityTemplate);
    /// Pass 1 gives each binding behaviour a new entity (stored in its `entity` and at the same index of
    /// `entities`); pass 2 binds each, in the same order. So authoring code may read any other
    /// object's entity, but must not rely on that object's components existing yet. `entities` must be
    /// at least as long as `sceneObjectEntities`.
    static void CreateEntityRecursive(Ecs::World& world,
                                      std::span<const Engine::Ref<SceneObjectEntity>> sceneObjectEntities,
                                      std::span<Ecs::Entity> entities);

    /// A new entity bound to `sceneObject` through a new binding behaviour added to it (a second one
    /// when it has one already; both entities then own the object).
    static Ecs::Entity BindSceneObjectToEntity(Ecs::World& world,
                                               const Engine::Ref<Engine::SceneObject>& sceneObject);

    /// A new entity bound to a view of the template's pool (PoolManager): a parked view when there is
    /// one (the one parked last), else a new copy. The view is activated, then bound.
    static Ecs::Entity CreateEntityPooled(Ecs::World& world,
                                          const Engine::Ref<Engine::Template>& entityTemplate);
    /// As above, with the view placed at world position `pos` and rotation `rot` before it is activated.
    static Ecs::Entity CreateEntityPooled(Ecs::World& world,
                                          const Engine::Ref<Engine::Template>& entityTemplate,
                                          Engine::Vector3 pos, Engine::Quaternion rot);
};

}  // namespace Zelto::ZeltoEcsIntegration
