/*
 * Settles what a contact does to an obstacle: ContactRule resolves colliders to entities, and the
 * first newspaper or player among them decides. A hit is recorded twice, in the obstacle's own
 * flag, which ends its handling here, and in the PointerComp flag, which keeps PointerSystem from
 * marking it or charging a miss. A crash sets neither flag, so a later contact is judged afresh.
 */
#include "game/targets/physics_obstacle_system.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "game/progress/ui_changer.h"
#include "game/shared/constants.h"
#include "game/shared/physics_layers.h"
#include "game/system_maker.h"
#include "game/targets/contact_rule.h"
#include "game/targets/detail/crash.h"
#include "game/targets/targets_feature.h"
#include "integration/entity_extensions.h"
#include "lib/extensions/scene_object_extensions.h"

namespace ZeltoGame::Systems {

using Zelto::Ecs::Entity;
using Zelto::ZeltoEcsIntegration::EntityExtensions;

void PhysicsObstacleSystem::Update() {
    for (const int i : *triggeredObstacleFilter) {
        Components::PhysicsObstacleComp& obstacle = triggeredObstacleFilter->Get1(i);
        if (obstacle.isHit) {
            continue;
        }
        const Entity self = triggeredObstacleFilter->GetEntity(i);
        const Engine::Ref<Engine::Transform>& transform = triggeredObstacleFilter->Get2(i).transform;
        Components::PointerComp& pointer = triggeredObstacleFilter->Get3(i);
        for (const Engine::Ref<Engine::Collider>& collider : triggeredObstacleFilter->Get4(i).colliders) {
            const Entity contact = ContactRule::EntityOf(collider);
            // These contacts are skipped rather than ending the search, so a newspaper or player
            // later in the list still counts.
            if (contact.IsNull() || contact == self) {
                continue;
            }
            if (ContactRule::IsNewspaper(contact)) {
                obstacle.isHit = true;
                pointer.isHit = true;
                KnockAway(transform, collider->transform()->position());
                SharedData::UIChanger::ChangeUI(*world, playerFilter->Get1(0), Constants::HitPoint,
                                                EntityExtensions::GetTransform(contact)->position());
                // Ends the search, so further contacts in this list can neither score again nor
                // crash the player into an obstacle already knocked away.
                break;
            }
            if (!ContactRule::IsPlayer(contact)) {
                continue;
            }
            // The comparison is strict: a progress of exactly 2 still crashes, while 2.1 smashes
            // through.
            if (contact.GetComponent<Components::PlayerComp>().progress > SmashProgress) {
                obstacle.isHit = true;
                pointer.isHit = true;
                KnockAway(transform, collider->transform()->position());
            } else {
                detail::CrashOnEveryContact(*world, *levelState, contact, FailureDelay);
            }
            // Also reached after a crash, so one list causes at most one crash per obstacle, even
            // when it holds several of the character's colliders.
            break;
        }
    }
}

void PhysicsObstacleSystem::KnockAway(const Engine::Ref<Engine::Transform>& obstacle,
                                      Engine::Vector3 contactPosition) {
    const int nonVisible = PhysicsLayers::NonVisibleLayer();
    // Works body by body, so each piece gets its own push away from the contact. Parts outside any
    // body's subtree keep their layer, and an obstacle without bodies changes only its flags.
    for (const Engine::Ref<Engine::Rigidbody>& body :
         obstacle->sceneObject()->GetBehavioursInChildren<Engine::Rigidbody>()) {
        ZeltoLib::SceneObjectExtensions::ZelSetLayerApplyToChildren(body->sceneObject(), nonVisible);
        body->AddExplosionForce(KnockAwayForce, contactPosition, KnockAwayRadius, 0.0f,
                                Engine::ForceMode::Force);
    }
}

}  // namespace ZeltoGame::Systems

namespace ZeltoGame {

constinit const SystemMaker PhysicsObstacleSystemMaker = SystemMaker::Of<Systems::PhysicsObstacleSystem>();

}  // namespace ZeltoGame
