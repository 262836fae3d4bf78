/*
 * Runs a camera test scene: the controller adds the systems, and its test system turns keys into
 * player movement, shakes and offset toggles. Shakes and offsets reach the cameras only as
 * components added or removed here. The content check insists on the player reference because
 * MovePlayer dereferences it without a test.
 */
#include "game/camera/camera_test_controller.h"

#include "ecs/world/dtime.h"
#include "ecs/world/entity.h"
#include "ecs/world/system_manager.h"
#include "engine/assets/errors.h"
#include "engine/input/input.h"
#include "engine/input/key.h"
#include "engine/scene/transform.h"
#include "game/camera/camera_custom_offset.h"
#include "game/camera/camera_position_adjustment_system.h"
#include "game/camera/camera_shake_comp.h"
#include "game/camera/follower_camera_system.h"
#include "integration/entity_extensions.h"
#include "integration/systems/level_loading_system.h"
#include "lib/extensions/transform_extensions.h"

#include <memory>

namespace ZeltoGame::CameraSystems {

using Engine::Input;
using Engine::Key;
using Engine::Vector3;

namespace {

constexpr int NoGroup = 0;

}  // namespace

void CameraTestController::CheckContent(CameraTestController& controller) {
    if (!controller.playerSceneObjectEntity) {
        throw Engine::ContentError("playerSceneObjectEntity",
                                   "the test player's SceneObjectEntity is not set");
    }
}

void CameraTestController::AddSystems() {
    systemManager().AddSystem(std::make_unique<Zelto::ZeltoEcsIntegration::Systems::LevelLoadingSystem>(),
                              NoGroup);
    systemManager().AddSystem(std::make_unique<CameraPositionAdjustmentSystem>(), NoGroup);
    systemManager().AddSystem(std::make_unique<FollowerCameraSystem>(), NoGroup);
    // The manager takes ownership of the system, so the player is handed over through the
    // reference that AddSystem returns.
    TestSystem& test = systemManager().AddSystem(std::make_unique<TestSystem>(), NoGroup);
    test.playerSceneObjectEntity = playerSceneObjectEntity;
}

void CameraTestController::OnInject() {
    systemManager().Inject<SharedData::LevelState>(levelState_);
}

void CameraTestController::TestSystem::Update() {
    MovePlayer();
    // Reacts to the press, not to the key being held, which would restart the shake on every
    // update.
    if (Input::GetKeyDown(Key::Alpha1)) {
        for (const int i : *cameraFilter) {
            cameraFilter->GetEntity(i).AddComponent<CameraShakeComp>().RandomShake(
                RandomShakeDuration, RandomShakeAmount, ShakeSamples);
        }
    }
    if (Input::GetKeyDown(Key::Alpha2)) {
        for (const int i : *cameraFilter) {
            // On a camera that already shakes, this replaces the running samples and restarts the
            // timer.
            cameraFilter->GetEntity(i).AddComponent<CameraShakeComp>().PunchShake(
                PunchDirection, PunchShakeDuration, PunchShakeAmount, ShakeSamples);
        }
    }
    if (Input::GetKeyDown(Key::Space)) {
        ToggleCustomOffsets();
    }
}

// Directions come from the player's own axes, so the keys steer relative to its heading. Opposite
// keys cancel: W and S together leave v at zero.
void CameraTestController::TestSystem::MovePlayer() const {
    const Engine::Ref<Engine::Transform> player =
        Zelto::ZeltoEcsIntegration::EntityExtensions::GetTransform(playerSceneObjectEntity->entity);
    const float dt = Zelto::Ecs::DTime::deltaTime;
    Vector3 v = Vector3::zero;
    if (Input::GetKey(Key::S)) {
        v -= player->forward();
    }
    if (Input::GetKey(Key::W)) {
        v += player->forward();
    }
    if (Input::GetKey(Key::A)) {
        v -= player->right();
    }
    if (Input::GetKey(Key::D)) {
        v += player->right();
    }
    // Scaling by dt ties the distance to time, not to the number of updates: one key held for a
    // 0.02 s step moves the player MoveSpeed * 0.02.
    player->SetPosition(player->position() + v * MoveSpeed * dt);
    // Backing up keeps the player's heading.
    if (v.Magnitude() > TurnThreshold && !Input::GetKey(Key::S)) {
        // The threshold keeps a near-zero direction away from LookRotation. Since v is rebuilt
        // from the turned axes on each update, holding D alone keeps the player turning instead of
        // settling on one heading.
        ZeltoLib::TransformExtensions::ZelRotateTowards(
            player, Engine::Quaternion::LookRotation(v, Vector3::up), TurnSpeed * dt);
    }
}

// Each camera toggles by its own state, so if only one of two has the offset, they swap.
void CameraTestController::TestSystem::ToggleCustomOffsets() const {
    for (const int i : *cameraFilter) {
        const Zelto::Ecs::Entity camera = cameraFilter->GetEntity(i);
        if (camera.HasComponent<CameraCustomOffset>()) {
            camera.RemoveComponent<CameraCustomOffset>();
        } else {
            camera.AddComponent<CameraCustomOffset>() =
                CameraCustomOffset{CustomPositionOffset, Engine::Quaternion::Euler(CustomRotationEuler)};
        }
    }
}

}  // namespace ZeltoGame::CameraSystems
