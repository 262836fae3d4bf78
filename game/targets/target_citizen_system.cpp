/*
 * Moves the citizens and knocks them over in two passes over the same TargetCitizenComp records,
 * walking first and hits second. The passes share isHit: once the hit pass sets it, both passes
 * skip that citizen from then on. A hit runs from the trigger contacts through ContactRule to the
 * switch from animation to ragdoll, then to one push and the progress change. A citizen struck
 * this frame has already taken its step.
 */
#include "game/targets/target_citizen_system.h"

#include "ecs/world/dtime.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "game/progress/ui_changer.h"
#include "game/shared/constants.h"
#include "game/system_maker.h"
#include "game/targets/contact_rule.h"
#include "game/targets/targets_feature.h"
#include "integration/entity_extensions.h"

#include <limits>
#include <vector>

namespace ZeltoGame::Systems {

using Zelto::ZeltoEcsIntegration::EntityExtensions;

Engine::Vector3 TargetCitizenSystem::ImpulseTowardNewspaper(Engine::Vector3 bodyPosition,
                                                            Engine::Vector3 newspaperPosition) noexcept {
    // The unit vector still includes height, so a steep hit pushes less sideways. With the body at
    // (0, 0, 0) and the newspaper at (3, 4, 0) the direction is (0.6, 0.8, 0) and the impulse (60,
    // 0, 0), not 100 along x.
    const Engine::Vector3 direction = (newspaperPosition - bodyPosition).Normalized();
    return {HitImpulse * direction.x, 0.0f, HitImpulse * direction.z};
}

void TargetCitizenSystem::Update() {
    HandleCitizenMovement();
    HandleHittedCitizens();
}

void TargetCitizenSystem::HandleCitizenMovement() const {
    for (const int i : *targetCitizenFilter) {
        const Components::TargetCitizenComp& citizen = targetCitizenFilter->Get1(i);
        if (citizen.isHit) {
            continue;
        }
        const Engine::Ref<Engine::Transform>& transform = targetCitizenFilter->Get2(i).transform;
        // Scaling by the frame time keeps the pace independent of the frame rate: speed 2 over a
        // 0.02 second frame moves the citizen 0.04 units.
        transform->SetPosition(transform->position() +
                               transform->forward() * citizen.speed * Zelto::Ecs::DTime::deltaTime);
    }
}

void TargetCitizenSystem::HandleHittedCitizens() {
    // This filter also asks for an animator and a marker, so a citizen lacking either still walks
    // but is not tested for hits.
    for (const int i : *hittedCitizenFilter) {
        Components::TargetCitizenComp& citizen = hittedCitizenFilter->Get1(i);
        // Without this test, newspapers entering the fallen ragdoll on later frames would push it
        // and raise the progress again.
        if (citizen.isHit) {
            continue;
        }
        for (const Engine::Ref<Engine::Collider>& collider : hittedCitizenFilter->Get2(i).colliders) {
            const Zelto::Ecs::Entity newspaper = ContactRule::NewspaperOf(collider);
            if (newspaper.IsNull()) {
                continue;
            }
            citizen.isHit = true;
            hittedCitizenFilter->Get4(i).isHit = true;
            const Engine::Ref<Engine::Animator>& animator = hittedCitizenFilter->Get3(i).animator;
            // The animator goes off before the bodies turn dynamic, so that animation and physics
            // do not both drive the same bones.
            animator->SetEnabled(false);

            const Engine::Vector3 newspaperPosition = EntityExtensions::GetTransform(newspaper)->position();
            const std::vector<Engine::Ref<Engine::Rigidbody>> bodies =
                animator->sceneObject()->GetBehavioursInChildren<Engine::Rigidbody>();
            Engine::Ref<Engine::Rigidbody> nearest;
            // Starting from the largest float lets the first body at an ordinary distance become
            // the nearest; the strict comparison then keeps the earlier of two equally near
            // bodies.
            float nearestDistance = std::numeric_limits<float>::max();
            for (const Engine::Ref<Engine::Rigidbody>& body : bodies) {
                // Every body is released here, not just the nearest, and before the push below,
                // because a kinematic body does not react to forces.
                body->isKinematic = false;
                const float distance = Engine::Vector3::Distance(newspaperPosition, body->position());
                if (distance < nearestDistance) {
                    nearestDistance = distance;
                    nearest = body;
                }
            }
            // Files give every citizen a body; one that lost its bodies while playing falls as it is.
            if (nearest) {
                nearest->AddForce(ImpulseTowardNewspaper(nearest->position(), newspaperPosition),
                                  Engine::ForceMode::Impulse);
            }
            // Reads the first player in the filter, so a player entity must exist whenever a
            // citizen can be hit.
            SharedData::UIChanger::ChangeUI(*world, playerFilter->Get1(0), Constants::HitPoint,
                                            newspaperPosition);
            // One newspaper is enough: others that entered in the same frame add neither a push
            // nor progress.
            break;
        }
    }
}

}  // namespace ZeltoGame::Systems

namespace ZeltoGame {

constinit const SystemMaker TargetCitizenSystemMaker = SystemMaker::Of<Systems::TargetCitizenSystem>();

}  // namespace ZeltoGame
