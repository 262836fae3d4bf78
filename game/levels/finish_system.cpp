/*
 * Turns a player's contact with a finish into a delayed completion request, which PrototypeSystem,
 * later in the schedule, starts counting down.
 */
#include "game/levels/finish_system.h"

#include "game/levels/levels_feature.h"
#include "game/levels/prototype_utils.h"
#include "game/system_maker.h"
#include "game/targets/contact_rule.h"

namespace ZeltoGame::Systems {

void FinishSystem::Update() {
    for (const int i : *triggeredFinishFilter) {
        for (const Engine::Ref<Engine::Collider>& collider : triggeredFinishFilter->Get2(i).colliders) {
            if (ContactRule::PlayerOf(collider).IsNull()) {
                continue;
            }
            levelState->levelCompleted = true;
            PrototypeUtils::LevelCompleted(*world, CompletionDelay);
            active = false;
            // Leaves only this finish's collider list, so several player colliders entering one
            // finish still make one request.
            break;
        }
    }
}

}  // namespace ZeltoGame::Systems

namespace ZeltoGame {

constinit const SystemMaker FinishSystemMaker = SystemMaker::Of<Systems::FinishSystem>();

}  // namespace ZeltoGame
