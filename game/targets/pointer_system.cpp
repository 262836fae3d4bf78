/*
 * Walks the targets twice a frame: the first pass finds the nearest one ahead and charges for
 * those passed, the second switches the markers. The `isHit` flag is also set by HouseSystem and
 * PhysicsObstacleSystem, so a target already hit costs nothing when passed, and setting it here
 * charges a miss once.
 */
#include "game/targets/pointer_system.h"

#include "ecs/world/entity.h"
#include "game/progress/ui_changer.h"
#include "game/shared/constants.h"
#include "game/system_maker.h"
#include "game/targets/targets_feature.h"

#include <limits>

namespace ZeltoGame::Systems {

using Zelto::Ecs::Entity;

void PointerSystem::Update() {
    if (levelState->IsLevelOver()) {
        active = false;
        return;
    }
    Components::PlayerComp& player = playerFilter->Get1(0);
    const Engine::Ref<Engine::Transform>& playerTransform = playerFilter->Get2(0).transform;

    Entity nearest = Entity::Null;
    float best = std::numeric_limits<float>::max();
    for (const int i : *pointerFilter) {
        Components::PointerComp& pointer = pointerFilter->Get1(i);
        if (pointer.isHit) {
            continue;
        }
        const Engine::Vector3 playerPosition = playerTransform->position();
        // Only z counts: with the player at 10, a target at 14 gives 4 and is a candidate, while
        // one at 10 or 9 is a miss.
        const float dz = pointerFilter->Get2(i).transform->position().z - playerPosition.z;
        if (dz > 0.0f && dz < best) {
            nearest = pointerFilter->GetEntity(i);
            best = dz;
        }
        if (dz <= 0.0f) {
            pointer.isHit = true;
            SharedData::UIChanger::ChangeUI(*world, player, -Constants::HitPoint,
                                            playerPosition + MissTextOffset);
        }
    }
    // Needs the finished first pass, since a later row may still be nearer. With no target left
    // ahead, `nearest` stays null, matches no row and every marker goes off.
    for (const int i : *pointerFilter) {
        pointerFilter->Get1(i).pointer->SetActive(pointerFilter->GetEntity(i) == nearest);
    }
}

}  // namespace ZeltoGame::Systems

namespace ZeltoGame {

constinit const SystemMaker PointerSystemMaker = SystemMaker::Of<Systems::PointerSystem>();

}  // namespace ZeltoGame
