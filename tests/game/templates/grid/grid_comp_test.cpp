/*
 * Checks the board record GridComp: its conversions between cells and positions, reading and
 * writing cells, ray walks and neighbours. A board is centred on its origin, with columns along x
 * and rows along z. Copies of the record share one cell array, but keep their own size and
 * transform. Most tests build a board with MakeBoard and need no transform; only the
 * world-position checks give it one. SetCell writes both the cell and the element's position
 * component, so the tests read both back.
 */
#include "game/templates/grid/grid_comp.h"

#include "ecs/world/entity.h"
#include "engine/math/quaternion.h"
#include "game/templates/grid/grid_position_comp.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/game/templates/support/templates_world_test.h"
#include "tests/support/assertion_failure.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace ZeltoLib::DataStructures {
// Lives in the vector's own namespace so that argument-dependent lookup finds it; failures then
// show coordinates instead of bytes.
inline void PrintTo(Vector2i v, std::ostream* os) {
    *os << v.ToString();
}
}  // namespace ZeltoLib::DataStructures

namespace ZeltoGame::Templates::Grid {
namespace {

using Engine::Vector3;
using Engine::Testing::VectorNear;
using Zelto::Ecs::Entity;
using Vector2i = ZeltoLib::DataStructures::Vector2i;
using ::testing::ElementsAre;

/// A board of its own cells, without a transform unless given one.
GridComp MakeBoard(int sizeX, int sizeZ, Engine::Vector2 cellSize) {
    GridComp grid{};
    grid.sizeX = sizeX;
    grid.sizeZ = sizeZ;
    grid.cellSize = cellSize;
    // The array must have the same size as the record, since the bounds come from one and the
    // entities from the other.
    grid.cells = std::make_shared<GridCells>(sizeX, sizeZ);
    return grid;
}

class GridCompTest : public ZeltoGame::Templates::Testing::TemplatesWorldTest {};

TEST_F(GridCompTest, CellCentresAndTheCellsOfLocalPositions) {
    const GridComp square = MakeBoard(5, 5, {1, 1});
    // Wide and shallow, so that swapped axes or cell sizes show.
    const GridComp wide = MakeBoard(4, 2, {2, 0.5f});
    // A centre is (index - (size - 1) / 2) * cell size on each axis. For wide (0, 0) that is -1.5
    // * 2 = -3 along x and -0.5 * 0.5 = -0.25 along z. The last row shows that cells off the board
    // are computed in the same way.
    const struct {
        const char* name;
        const GridComp& grid;
        Vector2i cell;
        Vector3 centre;
    } centres[] = {
        {"square (0, 0)", square, {0, 0}, {-2, 0, -2}},  {"square (2, 2)", square, {2, 2}, {0, 0, 0}},
        {"square (4, 4)", square, {4, 4}, {2, 0, 2}},    {"square (4, 0)", square, {4, 0}, {2, 0, -2}},
        {"wide (0, 0)", wide, {0, 0}, {-3, 0, -0.25f}},  {"wide (3, 1)", wide, {3, 1}, {3, 0, 0.25f}},
        {"wide (-1, 5)", wide, {-1, 5}, {-5, 0, 2.25f}},
    };
    for (const auto& c : centres) {
        SCOPED_TRACE(c.name);
        EXPECT_PRED_FORMAT3(VectorNear, c.centre, c.grid.GridPosToLocalPos(c.cell), 0.0f);
        EXPECT_EQ(c.grid.GridPosToLocalPos(c.cell.x, c.cell.y), c.grid.GridPosToLocalPos(c.cell));
        // The way back from a centre must give the same cell, on the board and off it.
        EXPECT_EQ(c.grid.LocalPosToGridPos(c.centre), c.cell);
    }

    // The cell is position / cell size + (size - 1) / 2, rounded. On the square board -1.5 becomes
    // 0.5 and goes to 0, while -0.5 becomes 1.5 and goes to 2. On the wide one, z = 1 becomes 2.5
    // and goes to 2.
    const struct {
        const char* name;
        const GridComp& grid;
        Vector3 local;
        Vector2i cell;
    } cells[] = {
        // Halves go to the even cell.
        {"border of columns 0 and 1", square, {-1.5f, 0, 0}, {0, 2}},
        {"border of columns 1 and 2", square, {-0.5f, 0, 0}, {2, 2}},
        {"border of rows 2 and 3", square, {0, 0, 0.5f}, {2, 2}},
        {"off the board, not clamped", square, {10, 7, -9}, {12, -7}},
        {"wide, inside a cell", wide, {1.2f, 0, -0.1f}, {2, 0}},
        {"wide, off the board, a half to even", wide, {-9, 0, 1}, {-3, 2}},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.grid.LocalPosToGridPos(c.local), c.cell);
    }
    // A plain conversion of a float this large to int is undefined in C++, so the limits are
    // checked. The smallest int is written as a subtraction because 2147483648 does not fit an
    // int.
    EXPECT_EQ(square.LocalPosToGridPos({1e30f, 0, -1e30f}), Vector2i(2147483647, -2147483647 - 1))
        << "far-off positions saturate";
}

TEST_F(GridCompTest, SnappingClampsOntoTheBoard) {
    const GridComp square = MakeBoard(5, 5, {1, 1});
    // Unclamped this would be cell (12, -7); clamped it is (4, 0), whose centre is (2, 0, -2). The
    // height of 3 is dropped.
    EXPECT_EQ(square.SnapLocalPos({10, 3, -9}), Vector3(2, 0, -2));
    EXPECT_EQ(square.SnapLocalPos({0.4f, -3, 1.2f}), Vector3(0, 0, 1));

    // Through a moved, turned and scaled board: world positions snap onto its plane.
    GridComp board = MakeBoard(4, 2, {2, 0.5f});
    // With the turn and the scale of 2, a cell covers 1 along world x and 4 along world z. The
    // offsets of 0.3 and -0.4 used below therefore stay inside the cell.
    board.transform =
        MakeObject("Board", {10, 1, 0}, Engine::Quaternion::Euler(0, 90, 0), {2, 1, 2})->transform();
    const Vector3 world = board.GridPosToWorldPos(3, 1);
    EXPECT_PRED_FORMAT3(VectorNear, board.transform->TransformPoint({3, 0, 0.25f}), world, 1e-5f);
    EXPECT_EQ(board.GridPosToWorldPos(Vector2i(3, 1)), world);
    EXPECT_EQ(board.WorldPosToGridPos(world + Vector3(0, 5, 0)), Vector2i(3, 1));
    EXPECT_PRED_FORMAT3(VectorNear, world, board.SnapWorldPos(world + Vector3(0.3f, 4, -0.4f)), 1e-5f)
        << "the height above the board is dropped";
    // In the board's own space this point is at about x = -50 and z = -5, past the low end of both
    // axes, so it snaps to cell (0, 0).
    EXPECT_PRED_FORMAT3(VectorNear, board.GridPosToWorldPos(0, 0), board.SnapWorldPos({0, 0, 100}), 1e-5f);
}

TEST_F(GridCompTest, CellsOnAndOffTheBoard) {
    const GridComp grid = MakeBoard(5, 5, {1, 1});
    const Entity occupant = world.NewEntity();
    GridPositionComp position{};
    grid.SetCell(occupant, position, 4, 4);
    EXPECT_EQ(position.gridPos, Vector2i(4, 4));

    // A size of 5 allows the indices 0 to 4. Cells off the board count as empty and read as null,
    // so IsEmpty alone does not tell whether a cell can be written.
    const struct {
        Vector2i cell;
        bool outOfBounds;
        bool empty;
    } cases[] = {
        {{-1, 0}, true, true}, {{0, -1}, true, true}, {{5, 0}, true, true},
        {{0, 5}, true, true},  {{0, 0}, false, true}, {{4, 4}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell.ToString());
        EXPECT_EQ(grid.IsOutOfBounds(c.cell), c.outOfBounds);
        EXPECT_EQ(grid.IsOutOfBounds(c.cell.x, c.cell.y), c.outOfBounds);
        EXPECT_EQ(grid.IsEmpty(c.cell), c.empty);
        EXPECT_EQ(grid.IsEmpty(c.cell.x, c.cell.y), c.empty);
        EXPECT_EQ(grid.GetCell(c.cell), c.empty ? Entity::Null : occupant);
    }

    // Writes off the board change nothing, neither the cells nor the element's cell.
    grid.SetCell(occupant, position, Vector2i(5, 2));
    grid.SetCell(occupant, position, -1, 0);
    EXPECT_EQ(position.gridPos, Vector2i(4, 4));
    grid.SetEmpty(Vector2i(7, 7));
    grid.SetEmpty(-3, 2);
    EXPECT_EQ(grid.GetCell(4, 4), occupant);

    // Setting a cell leaves the element's previous one; emptying clears it.
    grid.SetCell(occupant, position, Vector2i(1, 2));
    EXPECT_EQ(grid.GetCell(4, 4), occupant);
    grid.SetEmpty(Vector2i(4, 4));
    EXPECT_TRUE(grid.IsEmpty(4, 4));

    // Every copy of the record sees the same cells.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is what is tested.
    const GridComp copy = grid;
    grid.SetEmpty(1, 2);
    EXPECT_TRUE(copy.IsEmpty(1, 2));
}

TEST_F(GridCompTest, RayWalksStopAtTheFirstOccupant) {
    const GridComp grid = MakeBoard(5, 5, {1, 1});
    const Entity start = world.NewEntity();
    const Entity far = world.NewEntity();
    const Entity diagonal = world.NewEntity();
    // Reused for the three entities, so it ends up holding the last cell; the walks depend on the
    // cells alone.
    GridPositionComp position{};
    grid.SetCell(start, position, 1, 1);
    grid.SetCell(far, position, 1, 4);
    grid.SetCell(diagonal, position, 3, 3);

    // The row from off the board would meet the entity at (1, 1) if it walked on, so its miss
    // shows that the walk ends at the first cell outside. Without a direction a walk must still
    // end, and ignoring the start then leads back to the same cell, which is why (3, 3) is a hit.
    const struct {
        const char* name;
        Vector2i startPos;
        Vector2i dir;
        bool ignoreStartPos;
        bool hit;
        GridComp::HitInfo expected;
    } cases[] = {
        {"from an occupied cell", {1, 1}, {0, 1}, false, true, {start, {1, 1}}},
        {"one step further", {1, 1}, {0, 1}, true, true, {far, {1, 4}}},
        {"diagonally", {0, 0}, {1, 1}, false, true, {start, {1, 1}}},
        {"diagonally past the first", {1, 1}, {1, 1}, true, true, {diagonal, {3, 3}}},
        {"over empty cells", {0, 0}, {1, 0}, false, false, {Entity::Null, {0, 0}}},
        {"from off the board", {-1, 1}, {1, 0}, false, false, {Entity::Null, {0, 0}}},
        {"no direction, empty cell", {2, 2}, {0, 0}, false, false, {Entity::Null, {0, 0}}},
        {"no direction, ignoring the start", {2, 2}, {0, 0}, true, false, {Entity::Null, {0, 0}}},
        {"no direction, occupied cell", {3, 3}, {0, 0}, true, true, {diagonal, {3, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled with values that no row expects, so a miss has to reset it to null and (0, 0)
        // rather than leave it alone.
        GridComp::HitInfo hit{far, {9, 9}};
        EXPECT_EQ(grid.RayCast(c.startPos, c.dir, hit, c.ignoreStartPos), c.hit);
        EXPECT_EQ(hit.entity, c.expected.entity);
        EXPECT_EQ(hit.pos, c.expected.pos);
    }
}

TEST_F(GridCompTest, NeighboursInTheirOrder) {
    const GridComp grid = MakeBoard(3, 3, {1, 1});
    // The order is left, up, right, down, and cells off the board are listed too. The longer list
    // starts at the left as well and goes around through the corners.
    EXPECT_THAT(grid.GetNeighborPositions({0, 0}),
                ElementsAre(Vector2i(-1, 0), Vector2i(0, 1), Vector2i(1, 0), Vector2i(0, -1)));
    EXPECT_THAT(grid.GetNeighborPositionsAll({1, 1}),
                ElementsAre(Vector2i(0, 1), Vector2i(0, 2), Vector2i(1, 2), Vector2i(2, 2), Vector2i(2, 1),
                            Vector2i(2, 0), Vector2i(1, 0), Vector2i(0, 0)));

    // A cell is not its own neighbour, corners count only for IsNeighborAll, and the other cell
    // may lie off the board.
    const struct {
        Vector2i pos;
        Vector2i other;
        bool neighbor;
        bool neighborAll;
    } cases[] = {
        {{0, 0}, {-1, 0}, true, true}, {{0, 0}, {0, 0}, false, false}, {{0, 0}, {1, 1}, false, true},
        {{2, 2}, {2, 3}, true, true},  {{2, 2}, {0, 2}, false, false}, {{2, 2}, {1, 3}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pos.ToString() + " and " + c.other.ToString());
        EXPECT_EQ(GridComp::IsNeighbor(c.pos, c.other), c.neighbor);
        EXPECT_EQ(grid.IsNeighborAll(c.pos, c.other), c.neighborAll);
    }
}

TEST_F(GridCompTest, NeighbourEntitiesAreReadAsTheEnumerationReachesThem) {
    GridComp grid = MakeBoard(3, 3, {1, 1});
    const Entity left = world.NewEntity();
    const Entity up = world.NewEntity();
    GridPositionComp position{};
    grid.SetCell(left, position, 0, 1);

    const GridComp writer = grid;
    // Built while the cell above the centre is still empty; finding an entity there later proves
    // that nothing was read ahead.
    const GridComp::NeighborEntities neighbours = grid.GetNeighborEntities({1, 1});
    // The sequence keeps its own copy of the record, but shares the cells.
    grid.sizeX = 0;
    std::vector<Entity> first;
    for (const Entity entity : neighbours) {
        first.push_back(entity);
        if (first.size() == 1) {
            // Written after the left cell has been visited and before the upper one is, so the
            // same pass must already return it.
            writer.SetCell(up, position, 1, 2);
        }
    }
    EXPECT_THAT(first, ElementsAre(left, up, Entity::Null, Entity::Null));

    // The width goes back to 3 first, because SetEmpty ignores cells outside the record's bounds
    // and would leave the left entity in place.
    grid.sizeX = 3;
    grid.SetEmpty(0, 1);
    std::vector<Entity> again;
    for (const Entity entity : neighbours) {
        again.push_back(entity);
    }
    EXPECT_THAT(again, ElementsAre(Entity::Null, up, Entity::Null, Entity::Null));

    std::vector<Entity> corner;
    // Around (0, 1) the fourth cell is (1, 2), where the entity from above stands. Three of the
    // eight have column -1 and read as null.
    for (const Entity entity : grid.GetNeighborEntitiesAll({0, 1})) {
        corner.push_back(entity);
    }
    EXPECT_THAT(corner, ElementsAre(Entity::Null, Entity::Null, Entity::Null, up, Entity::Null, Entity::Null,
                                    Entity::Null, Entity::Null))
        << "cells off the board are null";
}

#ifndef NDEBUG
// Runs only where assertions are compiled in; the failure arrives as an exception, which the test
// can expect.
TEST_F(GridCompTest, ACellArrayHasNoNegativeSize) {
    EXPECT_THROW(GridCells(-1, 3), Zelto::TestSupport::AssertionFailure);
}
#endif

}  // namespace
}  // namespace ZeltoGame::Templates::Grid
