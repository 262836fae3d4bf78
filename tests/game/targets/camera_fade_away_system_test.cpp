/*
 * Places a gate at a set distance from the camera, opens or closes its barrier, and follows the
 * barrier's alpha frame by frame until its entity and then its object are gone. Each row of the
 * table at the end runs the whole sequence once, and the rows that shouldn't fade go through the
 * same frames to show that nothing changes.
 */
#include "game/targets/camera_fade_away_system.h"

#include "engine/assets/resources.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/targets/movable_platform_comp.h"
#include "tests/game/support/targets_test.h"

#include <gtest/gtest.h>

#include <string>

namespace ZeltoGame::Systems {
namespace {

struct FadeCase {
    const char* name;
    /// The barrier's distance ahead of the camera along z.
    float ahead;
    bool open;
    bool fades;
};

class CameraFadeAwaySystemTest : public Testing::TargetsTest, public ::testing::WithParamInterface<FadeCase> {
  protected:
    void SetUp() override { Load("scenes/targets_road"); }

    // Reads the renderer's own material, so it shows the fade of one object and not of the shared
    // asset.
    static float Alpha(const char* path) {
        return Object(path)->GetBehaviour<Engine::Renderer>()->material()->color().a;
    }
};

TEST_P(CameraFadeAwaySystemTest, AnOpenBarrierNearTheCameraFadesAtOneASecondAndGoesBelowFivePercent) {
    const FadeCase& c = GetParam();
    const float cameraZ = Object("/Main Camera")->transform()->position().z;
    // Placed relative to the camera's own z, so the distances hold wherever the scene puts the
    // camera.
    Object("/Gate")->transform()->SetPosition({0, 0, cameraZ + c.ahead});
    const Zelto::Ecs::Entity barrier = EntityOf("/Gate/Barrier");
    barrier.GetComponent<Components::MovablePlatformComp>().isActivated = c.open;

    driver_.RunFrames(10);  // 0.2 s
    // A frame is 0.02 s and the fade is 1 a second: 1 - 10 * 0.02 = 0.8.
    const float expected = c.fades ? 0.8f : 1.0f;
    EXPECT_NEAR(Alpha("/Gate/Barrier/Door"), expected, 1e-4f);
    EXPECT_NEAR(Alpha("/Gate/Barrier/Door/Stripe"), expected, 1e-4f);
    EXPECT_EQ(Engine::Resources::Load<Engine::Material>("materials/barrier")->color().a, 1.0f)
        << "each renderer fades its own copy";

    // After 47 frames alpha is 1 - 0.94 = 0.06, still above the 0.05 limit, so the barrier must be
    // alive.
    driver_.RunFrames(37);  // 0.94 s: 0.06 left
    EXPECT_TRUE(barrier.IsAlive());
    driver_.RunFrame();  // 0.04
    // Frame 48 brings it to 0.04, below the limit, and the entity is destroyed.
    EXPECT_EQ(barrier.IsAlive(), !c.fades);
    // The object's removal is looked at one frame after the entity's; the gate then has one child
    // left of two.
    driver_.RunFrame();
    EXPECT_EQ(Object("/Gate")->transform()->childCount(), c.fades ? 1 : 2)
        << "the barrier's object goes with it";
}

// The rows bracket the limit: 10 ahead fades and 10.5 doesn't, 10 behind fades too, and a closed
// barrier stays solid even at distance 0.
INSTANTIATE_TEST_SUITE_P(Fades, CameraFadeAwaySystemTest,
                         ::testing::Values(FadeCase{"OpenTenAhead", 10.0f, true, true},
                                           FadeCase{"OpenTenBehind", -10.0f, true, true},
                                           FadeCase{"OpenTenAndAHalfAhead", 10.5f, true, false},
                                           FadeCase{"ClosedAtTheCamera", 0.0f, false, false}),
                         [](const ::testing::TestParamInfo<FadeCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace ZeltoGame::Systems
