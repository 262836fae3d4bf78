#include "game/camera/camera_test_controller.h"

#include "engine/assets/resources.h"
#include "engine/input/input_feed.h"
#include "engine/input/key.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/transform.h"
#include "game/camera/camera_custom_offset.h"
#include "game/camera/camera_shake_comp.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/game/support/game_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ZeltoGame::CameraSystems {
namespace {

using Engine::InputFeed;
using Engine::Key;
using Engine::Quaternion;
using Engine::Vector3;
using Engine::Testing::SameRotation;
using Engine::Testing::VectorNear;

/// The project's camera test scene: the player at (0, 1, 0) facing +z, the camera following its
/// rotation too, backed off from its authored place until the play area is in view. Frames of 0.02 s:
/// the player moves 0.2 a frame and turns at most 4 degrees.
class CameraTestControllerTest : public Testing::GameTest {
  protected:
    void SetUp() override {
        Engine::Resources::SetRoot(ZELTO_PROJECT_ASSETS_DIR);
        LoadTestScene();
    }

    void LoadTestScene() {
        Load("scenes/camera/camera_test");
        rest = CameraTransform().position();
    }

    static Engine::Transform& Player() { return *Object("/Player")->transform(); }
    static Engine::Transform& CameraTransform() { return *Object("/Main Camera")->transform(); }
    static Zelto::Ecs::Entity Camera() { return EntityOf("/Main Camera"); }

    /// Holds `keys` through `frames` frames; they are up again from the next frame on.
    void Hold(const std::vector<Key>& keys, int frames) {
        for (const Key key : keys) {
            InputFeed::KeyDown(key);
        }
        driver_.RunFrames(frames);
        for (const Key key : keys) {
            InputFeed::KeyUp(key);
        }
    }

    /// Where the camera stood once the level woke.
    Vector3 rest;
};

TEST_F(CameraTestControllerTest, TheCameraBacksOffUntilThePlayAreaIsInViewAndFollowsFromThere) {
    const Vector3 authored{0, 6, -8};
    const Vector3 back = -CameraTransform().forward();
    const float d = Vector3::Distance(authored, rest);
    // Out of view where it was authored, in view before the limit of 10.
    EXPECT_GT(d, 0.0f);
    EXPECT_LT(d, 10.0f);
    EXPECT_PRED_FORMAT3(VectorNear, authored + back * d, rest, 1e-4f);
    EXPECT_PRED_FORMAT3(VectorNear, rest - Player().position(),
                        Camera().GetComponent<Components::FollowerCamComp>().positionOffset, 1e-5f);
}

struct MoveCase {
    const char* name;
    std::vector<Key> keys;
    int frames;
    Vector3 position;
    float yaw;
};

TEST_F(CameraTestControllerTest, TheKeysMoveAndTurnThePlayerAndTheCameraFollows) {
    const MoveCase cases[] = {
        {"forward", {Key::W}, 5, {0, 1, 1}, 0},
        {"backward, without turning", {Key::S}, 5, {0, 1, -1}, 0},
        {"right, turning toward it", {Key::D}, 1, {0.2f, 1, 0}, 4},
        {"left, turning toward it", {Key::A}, 1, {-0.2f, 1, 0}, -4},
        {"forward and backward cancel", {Key::W, Key::S}, 5, {0, 1, 0}, 0},
        {"backward and right, without turning", {Key::S, Key::D}, 1, {0.2f, 1, -0.2f}, 0},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoadTestScene();
        const Vector3 offset = rest - Player().position();
        const Quaternion cameraRotation = CameraTransform().rotation();
        Hold(c.keys, c.frames);
        // Released: the next frame moves nothing.
        driver_.RunFrame();
        const Quaternion turn = Quaternion::Euler(0, c.yaw, 0);
        EXPECT_PRED_FORMAT3(VectorNear, c.position, Player().position(), 1e-4f);
        EXPECT_PRED_FORMAT3(SameRotation, turn, Player().rotation(), 1e-2);
        EXPECT_PRED_FORMAT3(VectorNear, c.position + turn * offset, CameraTransform().position(), 1e-4f);
        EXPECT_PRED_FORMAT3(SameRotation, turn * cameraRotation, CameraTransform().rotation(), 1e-2);
    }
}

TEST_F(CameraTestControllerTest, KeysOneAndTwoShakeTheCameraUntilItComesBackToRest) {
    struct ShakeKey {
        Key key;
        Vector3 firstSample;
    };
    for (const ShakeKey& shakeKey :
         {ShakeKey{Key::Alpha1, Vector3::zero}, ShakeKey{Key::Alpha2, {0, 0, -1}}}) {
        SCOPED_TRACE(shakeKey.key == Key::Alpha1 ? "random" : "punch");
        Hold({shakeKey.key}, 1);
        ASSERT_TRUE(Camera().HasComponent<CameraShakeComp>());
        const CameraShakeComp& shake = Camera().GetComponent<CameraShakeComp>();
        EXPECT_EQ(shake.nSamples, 8);
        EXPECT_EQ(shake.timer.Duration(), 0.25f);
        EXPECT_EQ(shake.offsets[0], shakeKey.firstSample);
        EXPECT_GT(Vector3::Distance(rest, CameraTransform().position()), 1e-3f);

        // Pressed again halfway: the same shake starts over.
        driver_.RunFrames(5);
        Hold({shakeKey.key}, 1);
        EXPECT_FLOAT_EQ(Camera().GetComponent<CameraShakeComp>().timer.TimePassed(), 0.02f);

        // 0.25 s after the last press it is over.
        int frames = 1;
        while (Camera().HasComponent<CameraShakeComp>() && frames < 50) {
            driver_.RunFrame();
            ++frames;
        }
        EXPECT_EQ(frames, 13);
        EXPECT_PRED_FORMAT3(VectorNear, rest, CameraTransform().position(), 1e-5f);
    }
}

TEST_F(CameraTestControllerTest, SpaceSwitchesTheCustomOffsetOnAndOff) {
    const Quaternion cameraRotation = CameraTransform().rotation();
    Hold({Key::Space}, 1);
    ASSERT_TRUE(Camera().HasComponent<CameraCustomOffset>());
    // 15 further along the player's forward, turned half round.
    EXPECT_PRED_FORMAT3(VectorNear, rest + Vector3(0, 0, 15), CameraTransform().position(), 1e-4f);
    EXPECT_PRED_FORMAT3(SameRotation, Quaternion::Euler(0, 180, 0) * cameraRotation,
                        CameraTransform().rotation(), 1e-2);
    driver_.RunFrames(3);
    EXPECT_TRUE(Camera().HasComponent<CameraCustomOffset>());

    Hold({Key::Space}, 1);
    EXPECT_FALSE(Camera().HasComponent<CameraCustomOffset>());
    EXPECT_PRED_FORMAT3(VectorNear, rest, CameraTransform().position(), 1e-4f);
    EXPECT_PRED_FORMAT3(SameRotation, cameraRotation, CameraTransform().rotation(), 1e-2);
}

}  // namespace
}  // namespace ZeltoGame::CameraSystems
