/*
 * Runs a shipped scene from the project's assets for five seconds and checks both where its pieces
 * end up and that nothing was logged as a warning or an error. Each piece is checked from three
 * sides: its own grid position, the entity held by the board's cell, and the pose of its scene
 * object.
 */
#include "game/templates/grid/grid_test_controller.h"

#include "engine/core/log.h"
#include "engine/scene/find.h"
#include "engine/scene/transform.h"
#include "game/templates/grid/grid_comp.h"
#include "game/templates/grid/grid_position_comp.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/game/templates/support/templates_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ZeltoGame::Templates::Grid {
namespace {

using Engine::Testing::VectorNear;
using Vector2i = ZeltoLib::DataStructures::Vector2i;

/// The grid demonstration the game ships (assets/scenes/templates/grid_test): a turned board of 6 x 4
/// cells and four pieces placed off their cells' centres, one of them off the board.
class GridTestControllerTest : public Testing::TemplatesTest {
  protected:
    void SetUp() override {
        UseProjectAssets();
        Load("scenes/templates/grid_test");
    }
};

TEST_F(GridTestControllerTest, PutsEveryPieceOnTheCentreOfACellOfItsBoardAndRunsWithoutAComplaint) {
    const Engine::LogCapture log;
    // Without an active controller in the scene the rest of the test would prove nothing, so it
    // stops here.
    ASSERT_TRUE(Engine::FindFirstActive<GridTestController>());
    // Five seconds expressed in whole frames; the cast drops any fraction.
    driver_.RunFrames(static_cast<int>(5.0f / driver_.frameTime()));

    const GridComp& board = EntityOf("/Board").GetComponent<GridComp>();
    // Cells run from (0, 0) to (5, 3), so the piece off the board ends in a corner cell, (5, 0).
    const struct {
        const char* path;
        Vector2i cell;
    } pieces[] = {
        {"/Board/Red", {1, 0}},
        {"/Board/Blue", {3, 2}},
        {"/Board/Yellow", {4, 3}},
        {"/Board/Off The Board", {5, 0}},
    };
    for (const auto& piece : pieces) {
        SCOPED_TRACE(piece.path);
        const Zelto::Ecs::Entity entity = EntityOf(piece.path);
        EXPECT_EQ(entity.GetComponent<GridPositionComp>().gridPos, piece.cell);
        EXPECT_EQ(board.GetCell(piece.cell), entity);
        // The expected centre comes from the board's own conversion, which accounts for its turn,
        // so no world coordinates are repeated here.
        EXPECT_PRED_FORMAT3(VectorNear, board.GridPosToWorldPos(piece.cell),
                            Object(piece.path)->transform()->position(), 1e-4f);
    }
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error), std::vector<std::string>{});
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning), std::vector<std::string>{});
}

}  // namespace
}  // namespace ZeltoGame::Templates::Grid
