#include "game/camera/follower_camera_system.h"

#include "ecs/world/entity.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/transform.h"
#include "game/camera/camera_custom_offset.h"
#include "game/camera/camera_shake_comp.h"
#include "game/camera/follower_cam_comp.h"
#include "game/camera/follower_cam_target_comp.h"
#include "integration/systems/level_loading_system.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/game/support/game_test.h"
#include "tests/integration/support/test_level_controller.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace ZeltoGame::CameraSystems {
namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Engine::Testing::SameRotation;
using Engine::Testing::VectorNear;

/// The follower camera alone on a small scene: the main camera at (0, 8, -12) looking down by 20
/// degrees, a second follower camera at (10, 10, 10), the target at (0, 1, 0) turned by 90 degrees
/// about y, and a bystander entity.
class FollowerCameraSystemTest : public Testing::GameTest {
  protected:
    void LoadScene(const char* scene) {
        Zelto::ZeltoEcsIntegration::Testing::TestLevelController::UseSystems<
            Zelto::ZeltoEcsIntegration::Systems::LevelLoadingSystem, FollowerCameraSystem>();
        Load(scene);
    }

    static Engine::Transform& TransformOf(const char* path) { return *Object(path)->transform(); }
    static Vector3 CameraPosition() { return TransformOf("/Main Camera").position(); }

    /// Frames whose times are exact binary fractions, so that shakes reach their samples exactly.
    static void RunFrame(float seconds) { Engine::RunFrame(seconds); }

    /// A shake on the entity at `path` whose samples are `samples` (at most 16) over `duration`; the
    /// rest of its buffer holds what an earlier, longer shake left there.
    template <std::size_t N>
    static void Shake(const char* path, float duration, const std::array<Vector3, N>& samples) {
        auto& shake = EntityOf(path).AddComponent<CameraShakeComp>();
        shake.offsets.fill({100, 100, 100});
        shake.RandomShake(duration, 1.0f, static_cast<int>(N));
        for (std::size_t k = 0; k < N; ++k) {
            shake.offsets[k] = samples[k];
        }
    }

    /// Where the main camera rests: the target's position plus the authored offset.
    static constexpr Vector3 Rest{0.0f, 8.0f, -12.0f};
};

TEST_F(FollowerCameraSystemTest, TakesTheCamerasPlacementRelativeToTheTargetWhenItWakes) {
    LoadScene("scenes/camera_follow");
    const Components::FollowerCamComp& camera =
        EntityOf("/Main Camera").GetComponent<Components::FollowerCamComp>();
    EXPECT_FALSE(camera.lookWhereTargetsLooks);
    // In world axes, whatever the target's rotation.
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(0, 7, -12), camera.positionOffset, 1e-5f);
    EXPECT_PRED_FORMAT3(SameRotation, Quaternion::Euler(20, -90, 0), camera.localRotation, 1e-3);
    EXPECT_TRUE(EntityOf("/Target").HasComponent<FollowerCamTargetComp>());
}

struct FollowCase {
    const char* name;
    bool lookWhereTargetsLooks;
    bool customOffset;
    /// The target's rotation about y after it moved to (5, 1, 20).
    float targetYaw;
    Vector3 cameraPosition;
    Quaternion cameraRotation;
};

TEST_F(FollowerCameraSystemTest, KeepsThePlacementAfterTheTargetMovesAndTurns) {
    const FollowCase cases[] = {
        {"position only", false, false, 180, {5, 8, 8}, Quaternion::Euler(20, 0, 0)},
        {"position only, the custom offset unused", false, true, 180, {5, 8, 8}, Quaternion::Euler(20, 0, 0)},
        // The offset taken in world axes is turned by the target's rotation, also the one it had then.
        {"rotation too, turned as at waking", true, false, 90, {-7, 8, 20}, Quaternion::Euler(20, 0, 0)},
        {"rotation too, turned further", true, false, 180, {5, 8, 32}, Quaternion::Euler(20, 90, 0)},
        // 15 further along the target's forward, turned half round.
        {"rotation too, with the custom offset", true, true, 180, {5, 8, 17}, Quaternion::Euler(20, -90, 0)},
    };
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoadScene("scenes/camera_follow");
        const Zelto::Ecs::Entity camera = EntityOf("/Main Camera");
        camera.GetComponent<Components::FollowerCamComp>().lookWhereTargetsLooks = c.lookWhereTargetsLooks;
        if (c.customOffset) {
            camera.AddComponent<CameraCustomOffset>() =
                CameraCustomOffset{{0, 0, 15}, Quaternion::Euler(0, 180, 0)};
        }
        const Quaternion authoredRotation = TransformOf("/Main Camera").rotation();
        for (int frame = 0; frame < 3; ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            TransformOf("/Target").SetPositionAndRotation({5, 1, 20}, Quaternion::Euler(0, c.targetYaw, 0));
            driver_.RunFrame();
            EXPECT_PRED_FORMAT3(VectorNear, c.cameraPosition, CameraPosition(), 1e-4f);
            EXPECT_PRED_FORMAT3(SameRotation, c.cameraRotation, TransformOf("/Main Camera").rotation(), 1e-3);
        }
        if (!c.lookWhereTargetsLooks) {
            EXPECT_EQ(TransformOf("/Main Camera").rotation(), authoredRotation);
        }
        // Only the first camera follows.
        EXPECT_EQ(TransformOf("/Second Camera").position(), Vector3(10, 10, 10));
    }
}

TEST_F(FollowerCameraSystemTest, AShakeMovesTheCameraThroughItsSamplesAndEndsAtRest) {
    LoadScene("scenes/camera_follow");
    // Eight samples over a second, played in sixteenths: sample k at k / 8 s, blended in between, at
    // rest from 7 / 8 s on.
    Shake<8>("/Main Camera", 1.0f,
             {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}, {}}});
    const float expectedX[] = {0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f, 4, 4.5f, 5, 5.5f, 6, 3, 0, 0, 0};
    for (int frame = 0; frame < 16; ++frame) {
        SCOPED_TRACE("after " + std::to_string(frame + 1) + " / 16 s");
        RunFrame(1.0f / 16.0f);
        EXPECT_PRED_FORMAT3(VectorNear, Rest + Vector3(expectedX[frame], 0, 0), CameraPosition(), 1e-5f);
        // Removed in the step that applied its last sample.
        EXPECT_EQ(EntityOf("/Main Camera").HasComponent<CameraShakeComp>(), frame < 15);
    }
    RunFrame(1.0f / 16.0f);
    EXPECT_PRED_FORMAT3(VectorNear, Rest, CameraPosition(), 1e-5f);
}

TEST_F(FollowerCameraSystemTest, ShakesOnAnyEntityAddUpEachOnItsOwnTimer) {
    LoadScene("scenes/camera_follow");
    Shake<4>("/Main Camera", 0.5f, {{{}, {1, 0, 0}, {2, 0, 0}, {}}});
    Shake<4>("/Bystander", 1.0f, {{{}, {0, 1, 0}, {0, 2, 0}, {}}});
    struct Step {
        Vector3 offset;
        bool cameraShakes;
        bool bystanderShakes;
    };
    const Step steps[] = {
        {{1, 0.5f, 0}, true, true}, {{2, 1, 0}, true, true},   {{0, 1.5f, 0}, true, true},
        {{0, 2, 0}, false, true},   {{0, 1, 0}, false, true},  {{0, 0, 0}, false, true},
        {{0, 0, 0}, false, true},   {{0, 0, 0}, false, false},
    };
    for (int frame = 0; frame < 8; ++frame) {
        SCOPED_TRACE("after " + std::to_string(frame + 1) + " / 8 s");
        RunFrame(1.0f / 8.0f);
        EXPECT_PRED_FORMAT3(VectorNear, Rest + steps[frame].offset, CameraPosition(), 1e-5f);
        EXPECT_EQ(EntityOf("/Main Camera").HasComponent<CameraShakeComp>(), steps[frame].cameraShakes);
        EXPECT_EQ(EntityOf("/Bystander").HasComponent<CameraShakeComp>(), steps[frame].bystanderShakes);
    }
    // The bystander itself never moves.
    EXPECT_EQ(TransformOf("/Bystander").position(), Vector3(3, 0, 3));
}

struct IdleCase {
    const char* name;
    const char* scene;
    /// Takes the target's marker away once the level runs.
    bool loseTarget;
    const char* shaking;
};

TEST_F(FollowerCameraSystemTest, WithoutACameraOrATargetNothingMovesAndNoShakePlays) {
    const IdleCase cases[] = {
        {"no camera entity", "scenes/camera_without_camera", false, "/Bystander"},
        {"the target gone", "scenes/camera_follow", true, "/Main Camera"},
    };
    for (const IdleCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoadScene(c.scene);
        if (c.loseTarget) {
            EntityOf("/Target").RemoveComponent<FollowerCamTargetComp>();
        }
        EntityOf(c.shaking).AddComponent<CameraShakeComp>().RandomShake(0.25f, 1.0f, 8);
        TransformOf("/Target").SetPosition({5, 1, 20});
        driver_.RunFrames(20);
        EXPECT_EQ(CameraPosition(), Rest);
        const CameraShakeComp& shake = EntityOf(c.shaking).GetComponent<CameraShakeComp>();
        EXPECT_EQ(shake.nSamples, 8);
        EXPECT_EQ(shake.timer.TimePassed(), 0.0f);
    }
}

}  // namespace
}  // namespace ZeltoGame::CameraSystems
