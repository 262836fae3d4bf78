/*
 * Scores newspapers that land in houses: the filter brings in trigger contacts, ContactRule picks
 * out the newspapers, and the result goes to the window light and the progress. PointerComp::isHit
 * is shared with PointerSystem, so whichever sets it first settles the target as a hit or a miss.
 */
#include "game/targets/house_system.h"

#include "game/progress/ui_changer.h"
#include "game/shared/constants.h"
#include "game/system_maker.h"
#include "game/targets/contact_rule.h"
#include "game/targets/targets_feature.h"
#include "integration/entity_extensions.h"

namespace ZeltoGame::Systems {

using Zelto::ZeltoEcsIntegration::EntityExtensions;

void HouseSystem::Update() {
    for (const int i : *triggeredHouseFilter) {
        Components::HouseComp& house = triggeredHouseFilter->Get1(i);
        Components::PointerComp& pointer = triggeredHouseFilter->Get2(i);
        for (const Engine::Ref<Engine::Collider>& collider : triggeredHouseFilter->Get3(i).colliders) {
            const Zelto::Ecs::Entity newspaper = ContactRule::NewspaperOf(collider);
            // Tested for each collider, because an earlier one in the same list may have set the
            // flag: two newspapers in one frame score once.
            if (newspaper.IsNull() || pointer.isHit) {
                continue;
            }
            pointer.isHit = true;
            house.windowLight->SetActive(true);
            SharedData::UIChanger::ChangeUI(*world, playerFilter->Get1(0), Constants::HitPoint,
                                            EntityExtensions::GetTransform(newspaper)->position());
        }
    }
}

}  // namespace ZeltoGame::Systems

namespace ZeltoGame {

// Constant-initialised, so it is ready before any dynamic initialiser of another source file could
// use it.
constinit const SystemMaker HouseSystemMaker = SystemMaker::Of<Systems::HouseSystem>();

}  // namespace ZeltoGame
