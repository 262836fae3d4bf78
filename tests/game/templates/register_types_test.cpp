/*
 * Checks what scene loading makes of authored template behaviours, from the files through to the
 * finished objects. One test loads a valid scene, looks objects up by path and compares their
 * fields, including values derived on load and references between behaviours. The other loads a
 * series of broken scenes and expects each to end in a SceneLoadError that names the file, the
 * object, the field and the reason.
 */
#include "game/templates/register_types.h"

#include "game/templates/path/path.h"
#include "game/templates/path/path_test.h"
#include "game/templates/spline/bezier_spline.h"
#include "game/templates/spline/spline_walker_test.h"
#include "integration/testing/scene_load_error.h"
#include "tests/game/templates/support/templates_test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace ZeltoGame::Templates {
namespace {

using Spline::BezierSpline;
using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::HasSubstr;
using Mode = BezierSpline::BezierControlPointMode;

class RegisterTypesTest : public Testing::TemplatesTest {};

TEST_F(RegisterTypesTest, AuthoredValuesAndReferencesComeFromTheFile) {
    Load("scenes/authored");
    const Engine::Ref<BezierSpline> spline = Object("/Spline")->GetBehaviour<BezierSpline>();
    EXPECT_EQ(spline->CurveCount(), 2);
    // Two curves have three anchors, the middle one shared, hence three modes but only two
    // lengths.
    EXPECT_THAT(spline->modes, ElementsAre(Mode::Free, Mode::Mirrored, Mode::Aligned));
    EXPECT_THAT(spline->lengths, ElementsAre(FloatEq(3.0f), FloatEq(3.0f)))
        << "measured, as an editor stores them";
    EXPECT_FLOAT_EQ(spline->totalLength, 6.0f);
    // Stops the test here if there are no samples, before index 20 is read.
    ASSERT_FALSE(spline->samplePoints.empty()) << "sampled when it woke";
    EXPECT_EQ(spline->samplePoints[20].pos.z, 5.0f) << "in world space";

    const Engine::Ref<BezierSpline> stored = Object("/Stored")->GetBehaviour<BezierSpline>();
    // The match is exact, so a length measured again as 3 would fail. A stored length is kept when
    // it is this close, while the broken scene spline_lengths shows 2.5 being refused for the same
    // length of 3.
    EXPECT_THAT(stored->lengths, ElementsAre(3.0001f)) << "stored lengths near the measured ones stay";
    EXPECT_THAT(stored->modes, ElementsAre(Mode::Free, Mode::Free)) << "no modes given: all Free";

    const Engine::Ref<Path::Path> path = Object("/Path")->GetBehaviour<Path::Path>();
    EXPECT_TRUE(path->snap);
    EXPECT_THAT(path->worldPositions, ElementsAre(Engine::Vector3(0, 1, 0), Engine::Vector3(2, 1, 0)));

    const Engine::Ref<Path::PathTest> pathTest = Object("/Tests")->GetBehaviour<Path::PathTest>();
    // The reference in the file must resolve to the very behaviour that the lookup by path
    // returns, not to an equal copy.
    EXPECT_EQ(pathTest->path, path);
    EXPECT_EQ(pathTest->movementDistance, 1.5f);
    EXPECT_EQ(pathTest->moveBackDistance, 0.5f);
    const Engine::Ref<Spline::SplineWalkerTest> walkerTest =
        Object("/Tests")->GetBehaviour<Spline::SplineWalkerTest>();
    EXPECT_EQ(walkerTest->bezierSpline, spline);
    EXPECT_EQ(walkerTest->nSteps, 12);
    EXPECT_EQ(walkerTest->currentStep, 3);
}

TEST_F(RegisterTypesTest, BrokenAuthoringIsRefusedWithWhatIsWrong) {
    // scene is a file name under scenes/broken, and message the part of the error that must
    // appear: object path, type and field, then the reason. For spline_points, 3n + 1 allows 4
    // points (n = 1) or 7 (n = 2), so 5 fits no whole number of curves. In spline_mode_count one
    // curve has 2 anchors, so a single mode is one short.
    const struct {
        const char* scene;
        const char* message;
    } cases[] = {
        {"grid_zero_cell", "/Board: GridSerialized.grid.cellSize: a cell size of 0"},
        {"grid_no_cells", "/Board: GridSerialized.grid: a board needs at least one cell"},
        {"grid_no_owner", "/Piece: GridPositionSerialized.owner: a grid element needs the board"},
        {"grid_unbound_owner",
         "/Piece: GridPositionSerialized.owner: the board's object has no SceneObjectEntity"},
        {"path_one_point", "/Path: Path.localPositions: a path needs at least two points"},
        {"path_uneven", "/Path: Path.worldPositions: as many points as localPositions (2), not 3"},
        {"path_test_no_path", "/Test: PathTest.path: a path test needs the path"},
        {"spline_points",
         "/Spline: BezierSpline.points: a spline needs 3n + 1 points with n of 1 or more, not 5"},
        {"spline_mode_count", "/Spline: BezierSpline.modes: one mode per anchor: 2 anchors, 1 modes"},
        {"spline_mode_value", "/Spline: BezierSpline.modes[1]: 7 is not a value of this enum"},
        {"spline_lengths", "/Spline: BezierSpline.lengths[0]: 2.5 is not the curve's length 3"},
        {"spline_total", "/Spline: BezierSpline.totalLength: 4 is not the sum of the lengths 3"},
        {"spline_open_loop", "/Spline: BezierSpline.loop: a looped spline ends on its first point"},
        {"walker_test_no_spline", "/Test: SplineWalkerTest.bezierSpline: a walker test needs the spline"},
        {"periodic_duration", "/Swing: PeriodicRotationSerialized.duration: a cycle lasts longer than 0 s"},
        {"periodic_curve",
         "/Slide: PeriodicTranslateSerialized.easingFunction: 99 is not a value of this enum"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        try {
            driver_.LoadScene(std::string("scenes/broken/") + c.scene);
            // Reached only when LoadScene did not throw. ADD_FAILURE records the failure without
            // leaving the test, so the remaining scenes still run.
            ADD_FAILURE() << "the scene loaded";
        } catch (const Zelto::ZeltoEcsIntegration::Testing::SceneLoadError& error) {
            // Both checks look for substrings, so the error may carry more text around them. For
            // grid_no_cells the first one seeks "assets/scenes/broken/grid_no_cells.json".
            EXPECT_THAT(error.what(), HasSubstr(std::string("assets/scenes/broken/") + c.scene + ".json"));
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
}

}  // namespace
}  // namespace ZeltoGame::Templates
