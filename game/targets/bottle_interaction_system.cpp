/*
 * Scores newspapers that land on bottles. Each update walks the bottles with a trigger-entered
 * event and looks through the reported colliders for a thrown newspaper, as ContactRule defines
 * it. The first one found raises the progress, marks the bottle hit and ends its listening.
 */
#include "game/targets/bottle_interaction_system.h"

#include "game/progress/ui_changer.h"
#include "game/shared/constants.h"
#include "game/system_maker.h"
#include "game/targets/contact_rule.h"
#include "game/targets/targets_feature.h"
#include "integration/components/trigger_comp.h"
#include "integration/entity_extensions.h"

namespace ZeltoGame::Systems {

using Zelto::ZeltoEcsIntegration::EntityExtensions;

void BottleInteractionSystem::Update() {
    HandleBottleInteraction();
}

void BottleInteractionSystem::HandleBottleInteraction() {
    for (const int i : *triggeredBottleFilter) {
        for (const Engine::Ref<Engine::Collider>& collider : triggeredBottleFilter->Get3(i).colliders) {
            const Zelto::Ecs::Entity newspaper = ContactRule::NewspaperOf(collider);
            // Other contacts, such as the rider or a newspaper still in the hand, leave the bottle
            // listening.
            if (newspaper.IsNull()) {
                continue;
            }
            SharedData::UIChanger::ChangeUI(*world, playerFilter->Get1(0), Constants::HitPoint,
                                            EntityExtensions::GetTransform(newspaper)->position());
            triggeredBottleFilter->Get2(i).isHit = true;
            triggeredBottleFilter->GetEntity(i)
                .RemoveComponent<Zelto::ZeltoEcsIntegration::Components::TriggerComp>();
            // Two newspapers in the same report must not score twice, so the remaining colliders
            // are ignored.
            break;
        }
    }
}

}  // namespace ZeltoGame::Systems

namespace ZeltoGame {

constinit const SystemMaker BottleInteractionSystemMaker =
    SystemMaker::Of<Systems::BottleInteractionSystem>();

}  // namespace ZeltoGame
