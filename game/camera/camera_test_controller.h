#pragma once

#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/camera/follower_cam_comp.h"
#include "game/shared/level_state.h"
#include "integration/easy_level_controller.h"
#include "integration/scene_object_entity.h"

namespace ZeltoGame::CameraSystems {

/// The controller of the camera test scene, which no level leads to: a world of its own with the
/// binding, CameraPositionAdjustmentSystem (the camera backs off until its targets fit, before the
/// follower takes its offset, so the follow keeps that distance), FollowerCameraSystem and TestSystem,
/// all in group 0, and a new LevelState for them. It writes the engine's frame and fixed-step times
/// into DTime before each step, as every level controller does, so that the player moves and the
/// shakes play.
class CameraTestController final : public Zelto::ZeltoEcsIntegration::EasyLevelController {
  public:
    /// Drives the test player by the keys and shakes the camera:
    /// - W, S, D, A move it along its forward, back, right and left, 10 units a second (held keys add
    ///   up); while it moves and S is not held it turns toward the way it moves, 200 degrees a second
    ///   at most;
    /// - 1 starts a random shake on every follower camera, 2 a punch shake backward;
    /// - space switches every follower camera's custom offset on (15 units further along the
    ///   player's forward, turned half round) and off.
    class TestSystem final : public Zelto::Ecs::System {
      public:
        static constexpr float MoveSpeed = 10.0f;
        /// Degrees a second.
        static constexpr float TurnSpeed = 200.0f;
        /// The shortest move that turns the player.
        static constexpr float TurnThreshold = 0.01f;
        static constexpr float RandomShakeDuration = 0.25f;
        static constexpr float RandomShakeAmount = 1.0f;
        static constexpr float PunchShakeDuration = 0.25f;
        static constexpr float PunchShakeAmount = 0.25f;
        static constexpr int ShakeSamples = 8;
        static constexpr Engine::Vector3 PunchDirection{0.0f, 0.0f, -1.0f};
        static constexpr Engine::Vector3 CustomPositionOffset{0.0f, 0.0f, 15.0f};
        /// Euler angles of the custom rotation offset.
        static constexpr Engine::Vector3 CustomRotationEuler{0.0f, 180.0f, 0.0f};

        /// The test player's binding behaviour; set by the controller.
        Engine::Ref<Zelto::ZeltoEcsIntegration::SceneObjectEntity> playerSceneObjectEntity;
        Zelto::Ecs::Injected<Zelto::Ecs::Filter<Components::FollowerCamComp>> cameraFilter{this};

        void Update() override;

      private:
        void MovePlayer() const;
        void ToggleCustomOffsets() const;
    };

    /// The test player's binding behaviour.
    Engine::Ref<Zelto::ZeltoEcsIntegration::SceneObjectEntity> playerSceneObjectEntity;
    ZELTO_REFLECT(CameraTestController, (), (playerSceneObjectEntity))

    /// The load-time check of a file's controller: `playerSceneObjectEntity` is set
    /// (Engine::ContentError otherwise).
    static void CheckContent(CameraTestController& controller);

  protected:
    /// LevelLoadingSystem, CameraPositionAdjustmentSystem, FollowerCameraSystem, TestSystem.
    void AddSystems() override;
    /// A new LevelState.
    void OnInject() override;

  private:
    SharedData::LevelState levelState_;
};

}  // namespace ZeltoGame::CameraSystems
