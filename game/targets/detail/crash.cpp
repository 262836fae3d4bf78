/*
 * Turns a deadly contact into a lost level: the body passes from the animator to the ragdoll, the
 * shared level state is flagged at once, and the failure itself is requested with a delay.
 */
#include "game/targets/detail/crash.h"

#include "game/levels/prototype_utils.h"
#include "game/ride/player_comp.h"
#include "integration/components/animator_comp.h"

namespace ZeltoGame::Systems::detail {

void CrashOnEveryContact(Zelto::Ecs::World& world, SharedData::LevelState& levelState,
                         Zelto::Ecs::Entity player, float failureDelay) {
    player.GetComponent<Zelto::ZeltoEcsIntegration::Components::AnimatorComp>().animator->SetEnabled(false);
    player.GetComponent<Components::PlayerComp>().SetRagdollActive();
    levelState.levelFailed = true;
    PrototypeUtils::LevelFailed(world, failureDelay);
}

}  // namespace ZeltoGame::Systems::detail
