/*
 * Checks what SplineWalkerTest draws for a spline cut into nSteps steps. The tests call
 * OnDrawGizmos directly with a GizmoSink and read the recorded shapes back in drawing order. A
 * LogCapture shows whether the drawing reported a step that covers more ground than its arc
 * length.
 */
#include "game/templates/spline/spline_walker_test.h"

#include "engine/core/log.h"
#include "engine/math/color.h"
#include "engine/render/gizmo_shape.h"
#include "engine/render/gizmo_sink.h"
#include "tests/game/templates/spline/spline_test_helpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace ZeltoGame::Templates::Spline {
namespace {

using Engine::Color;
using Engine::GizmoShape;
using Engine::Vector3;
using Engine::Testing::VectorNear;
using Kind = Engine::GizmoShape::Kind;
using ::testing::ElementsAre;

class SplineWalkerTestTest : public Testing::SplineTest {
  protected:
    // The object is active from the start, so the fields are filled after the behaviour has been
    // added; they need to be set before OnDrawGizmos is called.
    Engine::Ref<SplineWalkerTest> MakeTest(Engine::Ref<BezierSpline> spline, int nSteps, int currentStep) {
        Engine::Ref<SplineWalkerTest> test = MakeObject("Walker test")->AddBehaviour<SplineWalkerTest>();
        test->bezierSpline = std::move(spline);
        test->nSteps = nSteps;
        test->currentStep = currentStep;
        return test;
    }
};

TEST_F(SplineWalkerTestTest, NoStepsDrawNothing) {
    const auto test = MakeTest(MakeSpline(Testing::StraightPoints(1)), 0, 0);
    Engine::GizmoSink sink;
    test->OnDrawGizmos(sink);
    EXPECT_TRUE(sink.shapes().empty());
    EXPECT_EQ(sink.color(), Color::red);
}

TEST_F(SplineWalkerTestTest, EveryStepIsASphereAndALineToTheNext) {
    const auto test = MakeTest(MakeSpline(Testing::StraightPoints(1)), 3, 1);
    Engine::LogCapture log;
    Engine::GizmoSink sink;
    test->OnDrawGizmos(sink);

    std::vector<Kind> kinds;
    for (const GizmoShape& shape : sink.shapes()) {
        kinds.push_back(shape.kind);
    }
    // Three steps over a length of 3 start at x = 0, 1 and 2. Steps 0 and 2 add a sphere and a
    // line each. Step 1 is the current one and adds a larger green sphere before its usual red
    // one, which makes seven shapes and puts the last line at index 6.
    EXPECT_THAT(kinds, ElementsAre(Kind::Sphere, Kind::Line, Kind::Sphere, Kind::Sphere, Kind::Line,
                                   Kind::Sphere, Kind::Line));
    const std::vector<GizmoShape>& shapes = sink.shapes();
    EXPECT_EQ(shapes[0].color, Color::red);
    EXPECT_EQ(shapes[0].radius, 0.1f);
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(0, 0, 0), shapes[0].a, 1e-6f);
    EXPECT_EQ(shapes[2].color, Color::green) << "the current step";
    EXPECT_EQ(shapes[2].radius, 0.2f);
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(1, 0, 0), shapes[2].a, 1e-4f);
    EXPECT_EQ(shapes[3].color, Color::red);
    EXPECT_EQ(shapes[3].radius, 0.1f);
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(2, 0, 0), shapes[6].a, 1e-4f);
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(3, 0, 0), shapes[6].b, 1e-4f) << "the last line ends on the end";
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(SplineWalkerTestTest, AStepLongerThanItsArcLengthIsLogged) {
    // Stale lengths: the first curve stored as 1 long, so the first step jumps to the second curve.
    const auto spline = MakeSpline(Testing::StraightPoints(2));
    // The stored lengths still add up to 6, so six steps are 1 long each. The first step uses up
    // the whole stored length of the first curve and lands on the joint at x = 3, covering 3 for
    // an arc length of 1.
    spline->lengths = {1.0f, 5.0f};
    const auto test = MakeTest(spline, 6, -1);
    Engine::LogCapture log;
    Engine::GizmoSink sink;
    test->OnDrawGizmos(sink);
    const std::vector<std::string> infos = log.Messages(Engine::LogLevel::Information);
    ASSERT_FALSE(infos.empty());
    EXPECT_EQ(infos.front(), "Error0");
}

}  // namespace
}  // namespace ZeltoGame::Templates::Spline
