/*
 * Drives JointRendererMono on a rope object whose line ends at a platform. The first test runs
 * whole frames and reads the two-point straight line. The other two call the drawing methods
 * directly with their own ends, so no frame redraws the line before it is read. These calls share
 * the line and the mono's jiggle timer, which makes their number and order part of the expected
 * values.
 */
#include "game/targets/joint_renderer_mono.h"

#include "ecs/world/dtime.h"
#include "engine/math/mathf.h"
#include "engine/math/vector3.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/game/support/game_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ZeltoGame::Mono {
namespace {

using Engine::Vector3;

class JointRendererMonoTest : public Testing::GameTest {
  protected:
    // The rope stays inactive until the line, the mono and its connectedPlatform are in place, so
    // that activation finds them set.
    JointRendererMonoTest() {
        Load("scenes/joysticks");
        const Engine::Ref<Engine::SceneObject> rope = Engine::SceneObject::Create("Rope");
        rope->SetActive(false);
        rope->transform()->SetPosition({1, 2, 3});
        line = rope->AddBehaviour<Engine::LineRenderer>();
        mono = rope->AddBehaviour<JointRendererMono>();
        platform = Engine::SceneObject::Create("Platform");
        platform->transform()->SetPosition({4, 0, 8});
        mono->connectedPlatform = platform->transform();
        rope->SetActive(true);
        // Set by hand because the jiggle tests call the mono without running a frame; the expected
        // timer values count in steps of 0.02 s.
        Zelto::Ecs::DTime::deltaTime = 0.02f;
    }

    // Returns a copy, so a shape kept from one call can be compared with the line after the next
    // call has rewritten it.
    [[nodiscard]] std::vector<Vector3> Points() const { return line->positions; }

    Engine::Ref<Engine::LineRenderer> line;
    Engine::Ref<JointRendererMono> mono;
    Engine::Ref<Engine::SceneObject> platform;
};

TEST_F(JointRendererMonoTest, EachFrameTheLineRunsFromItsObjectToThePlatform) {
    EXPECT_EQ(line->positionCount(), 2);
    driver_.RunFrame();
    EXPECT_EQ(Points(), (std::vector<Vector3>{{1, 2, 3}, {4, 0, 8}}));
    // Moving the platform between frames shows that its position is read again rather than kept
    // from activation.
    platform->transform()->SetPosition({4, 1, 9});
    driver_.RunFrame();
    EXPECT_EQ(line->GetPosition(1), Vector3(4, 1, 9));
}

TEST_F(JointRendererMonoTest, AJiggleLineHasFourPointsAUnitAtLeastThreeAndStartsItsTimerAgain) {
    struct Length {
        float distance;
        int points;
    };
    // Four points a unit: 2.6 gives 10.4 and so 10 points, and 1.0 gives 4. For 0.5 the product is
    // 2, which the minimum raises to 3, leaving one point between the ends.
    for (const Length length : {Length{0.5f, 3}, Length{2.6f, 10}, Length{1.0f, 4}}) {
        SCOPED_TRACE(length.distance);
        const Vector3 start(0, 0, 0);
        const Vector3 end(0, 0, length.distance);
        mono->UpdateLine(start, end);
        EXPECT_EQ(line->positionCount(), length.points);
        EXPECT_EQ(mono->jiggleTimer().TimePassed(), 0.0f);
        EXPECT_EQ(line->GetPosition(0), start) << "the ends do not wobble";
        EXPECT_NEAR(Vector3::Distance(line->GetPosition(length.points - 1), end), 0.0f, 1e-5f);
        const std::vector<Vector3> first = Points();
        mono->UpdateLine(start, end);
        EXPECT_EQ(Points(), first) << "equal calls draw equal shapes";
    }
    // The middle of the three points of a line of 0.5: the timer has run two frames by then.
    mono->UpdateLine({0, 0, 0}, {0, 0, 0.5f});
    // In numbers, 0.04 / 0.25 + 5 is 5.16, the sine's argument is about 8.605 and the wave about
    // 0.731, so the middle point stands about 0.0152 off the straight line.
    const float wave = std::sin(0.5f + 0.5f * (0.04f / 0.25f + 5.0f) * Engine::Mathf::PI);
    EXPECT_NEAR(line->GetPosition(1).x, 0.5f / 60.0f * 0.5f * wave * 5.0f, 1e-6f);
    EXPECT_FLOAT_EQ(line->GetPosition(1).z, 0.25f);
}

TEST_F(JointRendererMonoTest, TheWobbleAfterAHitFadesToATenthOverAQuarterSecondOfCalls) {
    const Vector3 start(0, 0, 0);
    const Vector3 end(0, 0, 3);
    std::vector<float> middle;
    // Sixteen steps of 0.02 s would come to 0.32 s, past the quarter second; the timer still reads
    // 0.25 afterwards, so it stops at its end.
    for (int call = 0; call < 16; ++call) {
        mono->UpdateLineAfterHit(start, end);
        middle.push_back(line->GetPosition(6).x);
    }
    EXPECT_EQ(line->positionCount(), 12);
    EXPECT_FLOAT_EQ(mono->jiggleTimer().TimePassed(), 0.25f) << "the timer is not started again";
    // The timer is at its end, hence t = 1 and the amplitude factor 0.1. A line of 3 has 12
    // points, so point 6 lies 6/11 of the way along and keeps 5/11 of the wobble: 3/60 * 0.1 *
    // 5/11 is about 0.0023, times the wave.
    const float t = 1.0f;
    const float wave = std::sin(t * 20.0f + 3.0f + (6.0f / 11.0f) * 5.0f * Engine::Mathf::PI);
    EXPECT_NEAR(middle.back(), 3.0f / 60.0f * 0.1f * (1.0f - 6.0f / 11.0f) * wave, 1e-6f);
}

}  // namespace
}  // namespace ZeltoGame::Mono
