/*
 * Turns a collider from a contact report into the entity behind it and decides whether that entity
 * counts. EntityOf does the lookup, IsNewspaper and IsPlayer judge the entity, and NewspaperOf and
 * PlayerOf chain the two so callers need only test for Entity::Null.
 */
#include "game/targets/contact_rule.h"

#include "engine/scene/scene_object.h"
#include "game/ride/player_comp.h"
#include "game/throw/free_throw_comp.h"
#include "game/throw/newspaper_comp.h"
#include "integration/components/destroy_out_of_screen_comp.h"
#include "integration/scene_object_entity.h"

namespace ZeltoGame::Systems {

using Zelto::Ecs::Entity;

Entity ContactRule::EntityOf(const Engine::Ref<Engine::Collider>& collider) {
    if (!collider) {
        return Entity::Null;
    }
    // The nearest binding wins whether or not its object is still active: a report names whoever
    // touched during the step, and the entity's life is what decides below.
    const Engine::Ref<Zelto::ZeltoEcsIntegration::SceneObjectEntity> binding =
        collider->sceneObject()->GetBehaviourInParent<Zelto::ZeltoEcsIntegration::SceneObjectEntity>(
            /*includeInactive=*/true);
    // The binding can outlast its entity, so finding one is not enough.
    if (!binding || !binding->entity.IsAlive()) {
        return Entity::Null;
    }
    return binding->entity;
}

bool ContactRule::IsNewspaper(Entity entity) {
    // Life is tested first, so components are only asked of a live entity; this also turns away
    // the Null that EntityOf may hand on.
    if (!entity.IsAlive() || !entity.HasComponent<Components::NewspaperComp>()) {
        return false;
    }
    // Either component is enough, so a newspaper keeps counting when it passes from scripted
    // flight to physics.
    return entity.HasComponent<Components::FreeThrowComp>() ||
           entity.HasComponent<Zelto::ZeltoEcsIntegration::Components::DestroyOutOfScreenComp>();
}

bool ContactRule::IsPlayer(Entity entity) {
    return entity.IsAlive() && entity.HasComponent<Components::PlayerComp>();
}

Entity ContactRule::NewspaperOf(const Engine::Ref<Engine::Collider>& collider) {
    const Entity entity = EntityOf(collider);
    return IsNewspaper(entity) ? entity : Entity::Null;
}

Entity ContactRule::PlayerOf(const Engine::Ref<Engine::Collider>& collider) {
    const Entity entity = EntityOf(collider);
    return IsPlayer(entity) ? entity : Entity::Null;
}

}  // namespace ZeltoGame::Systems
