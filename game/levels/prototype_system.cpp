/*
 * Counts end-of-level requests down and carries out the one that runs out. Completion is looked at
 * first in each update, and the shared level state is flagged as soon as a request is seen, not
 * when its delay ends.
 */
#include "game/levels/prototype_system.h"

#include "ecs/world/dtime.h"
#include "game/levels/custom_scene_manager.h"
#include "game/levels/levels_feature.h"
#include "game/levels/tavro_sdk_wrapper.h"
#include "game/system_maker.h"
#include "integration/scene_object_entity.h"

namespace ZeltoGame::Systems {
namespace {

using Zelto::ZeltoEcsIntegration::SceneObjectEntity;

}  // namespace

void PrototypeSystem::Awake() {
    // Every level load reports a start, restarts included.
    TavroSdkWrapper::SendLevelStarted(Game::CustomSceneManager::currentLevel);
}

void PrototypeSystem::Update() {
    if (!levelCompleteFilter->IsEmpty()) {
        levelState->levelCompleted = true;
        LevelCompleteComp& request = levelCompleteFilter->Get1(0);
        // With a delay of 0.5 and frames of 0.25 seconds, two updates bring it to 0 and the third
        // acts; a delay of 0 acts at once.
        if (request.delay <= 0.0f) {
            active = false;
            // LevelComplete leaves currentLevel unchanged, so the report below still carries the
            // level just completed.
            Game::CustomSceneManager::LevelComplete();
            TavroSdkWrapper::SendLevelComplete(Game::CustomSceneManager::currentLevel, 0);
            (void)SceneObjectEntity::CreateEntityRecursive(*world,
                                                           templateReferences->levelCompletePopupTemplate);
        } else {
            request.delay -= Zelto::Ecs::DTime::deltaTime;
        }
        // While a completion request exists, the failure branch is never reached, so a pending
        // failure's delay stands still.
        return;
    }
    if (!levelFailedFilter->IsEmpty()) {
        levelState->levelFailed = true;
        LevelFailedComp& request = levelFailedFilter->Get1(0);
        if (request.delay <= 0.0f) {
            active = false;
            (void)SceneObjectEntity::CreateEntityRecursive(*world,
                                                           templateReferences->levelFailedPopupTemplate);
        } else {
            request.delay -= Zelto::Ecs::DTime::deltaTime;
        }
    }
}

}  // namespace ZeltoGame::Systems

namespace ZeltoGame {

constinit const SystemMaker PrototypeSystemMaker = SystemMaker::Of<Systems::PrototypeSystem>();

}  // namespace ZeltoGame
