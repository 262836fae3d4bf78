/*
 * Checks how authored boards and their elements turn into grid components when a scene is loaded.
 * The fixture runs the level loading and grid systems on one scene, and the tests then read the
 * resulting entities, scene objects and cells side by side. The last test bypasses the entities
 * and asks the authoring behaviour itself to snap a position, which has to agree with the cells
 * used at load.
 */
#include "game/templates/grid/grid_system.h"

#include "engine/scene/transform.h"
#include "game/templates/grid/grid_comp.h"
#include "game/templates/grid/grid_position_comp.h"
#include "game/templates/grid/grid_serialized.h"
#include "integration/systems/level_loading_system.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/game/templates/support/templates_test.h"

#include <gtest/gtest.h>

namespace ZeltoGame::Templates::Grid {
namespace {

using Engine::Vector3;
using Engine::Testing::VectorNear;
using Zelto::Ecs::Entity;
using Vector2i = ZeltoLib::DataStructures::Vector2i;

class GridSystemTest : public ZeltoGame::Templates::Testing::TemplatesTest {
  protected:
    void SetUp() override {
        // The systems are chosen before the scene is loaded, so that loading it already runs them.
        Zelto::ZeltoEcsIntegration::Testing::TestLevelController::UseSystems<
            Zelto::ZeltoEcsIntegration::Systems::LevelLoadingSystem, GridSystem>();
        Load("scenes/grid");
    }
};

TEST_F(GridSystemTest, BoardsGetEmptyCellsAndTheirTransform) {
    const GridComp& board = EntityOf("/Board").GetComponent<GridComp>();
    EXPECT_EQ(board.sizeX, 4);
    EXPECT_EQ(board.sizeZ, 3);
    EXPECT_EQ(board.cellSize, Engine::Vector2(2, 1));
    EXPECT_EQ(board.transform, Object("/Board")->transform());
    // Stops the test here, since the lines below dereference the cells.
    ASSERT_TRUE(board.cells);
    EXPECT_EQ(board.cells->sizeX(), 4);
    EXPECT_EQ(board.cells->sizeZ(), 3);

    const GridComp& defaults = EntityOf("/Default board").GetComponent<GridComp>();
    EXPECT_EQ(defaults.sizeX, 5);
    EXPECT_EQ(defaults.sizeZ, 5);
    EXPECT_EQ(defaults.cellSize, Engine::Vector2(1, 1));
    for (int x = 0; x < 5; ++x) {
        for (int z = 0; z < 5; ++z) {
            EXPECT_TRUE(defaults.IsEmpty(x, z));
        }
    }
}

TEST_F(GridSystemTest, ElementsTakeTheCellTheyWerePlacedIn) {
    const Entity boardEntity = EntityOf("/Board");
    const GridComp& board = boardEntity.GetComponent<GridComp>();
    // The board is turned: one step in cell x is 2 units along world -z, and one step in cell z is
    // 1 unit along world +x. From (0, 2) at (11, 0, 3), cell (1, 2) is therefore at (11, 0, 1).
    const struct {
        const char* path;
        Vector2i cell;
        Vector3 centre;
    } cases[] = {
        {"/Board/A", {1, 2}, {11, 0, 1}},
        {"/Board/B", {3, 0}, {9, 0, -3}},
        // Placed off the board: the nearest cell on it.
        {"/Board/Far", {0, 2}, {11, 0, 3}},
        {"/Board/D", {1, 2}, {11, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Entity element = EntityOf(c.path);
        const GridPositionComp& position = element.GetComponent<GridPositionComp>();
        EXPECT_EQ(position.grid, boardEntity);
        EXPECT_EQ(position.gridPos, c.cell);
        EXPECT_PRED_FORMAT3(VectorNear, c.centre, Object(c.path)->transform()->position(), 1e-5f);
        EXPECT_EQ(Object(c.path)->transform()->parent(), board.transform) << "a child of its board";
    }
    // A and D both keep (1, 2) as their own position, but the board's cell has room for one
    // entity.
    EXPECT_EQ(board.GetCell(3, 0), EntityOf("/Board/B"));
    EXPECT_EQ(board.GetCell(0, 2), EntityOf("/Board/Far"));
    EXPECT_EQ(board.GetCell(1, 2), EntityOf("/Board/D")) << "of two elements in one cell, the later holds it";
    EXPECT_TRUE(board.IsEmpty(0, 0));
}

TEST_F(GridSystemTest, SnappingAPositionForTheEditor) {
    const Engine::Ref<GridSerialized> authoring = Object("/Board")->GetBehaviour<GridSerialized>();
    // The point falls in cell (1, 2), and its height of 2 is dropped to the board's 0. The second
    // point lies off the board and is held to the corner cell (0, 2).
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(11, 0, 1), authoring->SnapPosition({11.3f, 2, 0.8f}), 1e-5f);
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(11, 0, 3), authoring->SnapPosition({30, 0, 30}), 1e-5f);
}

}  // namespace
}  // namespace ZeltoGame::Templates::Grid
