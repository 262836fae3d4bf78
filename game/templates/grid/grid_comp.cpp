/*
 * Converts between cells, the board's local space and world space, and reads and writes the cells'
 * occupants. The conversions rest on FirstCentre and the cell size, with the transform added for
 * world space; access to the cells goes through IsOutOfBounds before GridCells::At. The writing
 * methods are const because they change only the shared cells, not the record, so every copy of
 * the board sees the change.
 */
#include "game/templates/grid/grid_comp.h"

#include "engine/math/mathf.h"

#include <algorithm>

namespace ZeltoGame::Templates::Grid {

using Engine::Mathf;
using Engine::Vector3;
using Zelto::Ecs::Entity;
using Vector2i = GridComp::Vector2i;

namespace {

/// The local coordinate of the centre of cell 0 along an axis of `count` cells of `size`.
float FirstCentre(float size, int count) noexcept {
    // Half a cell in from the board's negative edge. Three cells of size 2 give 1 - 3 = -2, so the
    // centres are -2, 0 and 2; four cells give -3, -1, 1 and 3.
    return size / 2.0f - size * static_cast<float>(count) / 2.0f;
}

}  // namespace

Vector3 GridComp::GridPosToLocalPos(int x, int z) const noexcept {
    // The second component of cellSize is the depth along Z, which is why cellSize.y goes with
    // sizeZ.
    return {FirstCentre(cellSize.x, sizeX) + cellSize.x * static_cast<float>(x), 0.0f,
            FirstCentre(cellSize.y, sizeZ) + cellSize.y * static_cast<float>(z)};
}

Vector3 GridComp::GridPosToLocalPos(Vector2i gridPos) const noexcept {
    return GridPosToLocalPos(gridPos.x, gridPos.y);
}

Vector3 GridComp::GridPosToWorldPos(int x, int z) const {
    return transform->TransformPoint(GridPosToLocalPos(x, z));
}

Vector3 GridComp::GridPosToWorldPos(Vector2i gridPos) const {
    return GridPosToWorldPos(gridPos.x, gridPos.y);
}

// Inverts GridPosToLocalPos by counting cell sizes from the first centre. With three cells of size
// 2, x = 0.9 gives 2.9 / 2 = 1.45 and cell 1, while x = 1 lies on the border, gives 1.5 and goes
// to cell 2.
Vector2i GridComp::LocalPosToGridPos(Vector3 localPos) const noexcept {
    // RoundToInt rounds halves to even and saturates, so a far-off position cannot overflow.
    return {Mathf::RoundToInt((localPos.x - FirstCentre(cellSize.x, sizeX)) / cellSize.x),
            Mathf::RoundToInt((localPos.z - FirstCentre(cellSize.y, sizeZ)) / cellSize.y)};
}

Vector2i GridComp::WorldPosToGridPos(Vector3 worldPos) const {
    return LocalPosToGridPos(transform->InverseTransformPoint(worldPos));
}

Vector3 GridComp::SnapLocalPos(Vector3 localPos) const noexcept {
    const Vector2i cell = LocalPosToGridPos(localPos);
    // On an axis of three cells, cell 7 becomes 2 and cell -4 becomes 0. Each axis needs at least
    // one cell for the range from 0 to size - 1 to hold anything.
    return GridPosToLocalPos(Mathf::Clamp(cell.x, 0, sizeX - 1), Mathf::Clamp(cell.y, 0, sizeZ - 1));
}

Vector3 GridComp::SnapWorldPos(Vector3 pos) const {
    // Snapping happens in local space, so it follows the board's rotation and scale.
    return transform->TransformPoint(SnapLocalPos(transform->InverseTransformPoint(pos)));
}

Entity GridComp::GetCell(int x, int z) const {
    // The test comes first because At asserts on a cell off the board. It uses the record's own
    // sizes, which must therefore match those the GridCells was made with.
    return IsOutOfBounds(x, z) ? Entity::Null : cells->At(x, z);
}

Entity GridComp::GetCell(Vector2i pos) const {
    return GetCell(pos.x, pos.y);
}

void GridComp::SetCell(Entity entity, GridPositionComp& gridPositionComp, int x, int z) const {
    if (IsOutOfBounds(x, z)) {
        return;
    }
    // Overwrites any occupant without asking. To move an element, empty its old cell before this
    // call: emptied afterwards, a move onto the same cell would erase the element.
    cells->At(x, z) = entity;
    gridPositionComp.gridPos = {x, z};
}

void GridComp::SetCell(Entity entity, GridPositionComp& gridPositionComp, Vector2i pos) const {
    SetCell(entity, gridPositionComp, pos.x, pos.y);
}

void GridComp::SetEmpty(int x, int z) const {
    if (!IsOutOfBounds(x, z)) {
        cells->At(x, z) = Entity::Null;
    }
}

void GridComp::SetEmpty(Vector2i pos) const {
    SetEmpty(pos.x, pos.y);
}

bool GridComp::IsEmpty(Vector2i pos) const {
    return GetCell(pos).IsNull();
}

bool GridComp::IsEmpty(int x, int z) const {
    return GetCell(x, z).IsNull();
}

bool GridComp::IsOutOfBounds(Vector2i pos) const noexcept {
    return IsOutOfBounds(pos.x, pos.y);
}

bool GridComp::IsOutOfBounds(int x, int z) const noexcept {
    return x < 0 || z < 0 || x >= sizeX || z >= sizeZ;
}

bool GridComp::RayCast(Vector2i startPos, Vector2i dir, HitInfo& hitInfo, bool ignoreStartPos) const {
    // With a zero direction, ignoreStartPos has no effect and the start cell is still tested. If
    // the first cell tested is off the board, the walk ends at once, even when the direction leads
    // onto it.
    Vector2i p = ignoreStartPos ? startPos + dir : startPos;
    while (!IsOutOfBounds(p)) {
        if (const Entity entity = GetCell(p); !entity.IsNull()) {
            hitInfo = {entity, p};
            return true;
        }
        // A zero step would test this cell for ever.
        if (dir == Vector2i::Zero) {
            break;
        }
        // Only the cells landed on are tested: from (0, 0), a direction of (2, 0) checks (0, 0),
        // (2, 0) and (4, 0) and passes over occupants between them.
        p = p + dir;
    }
    // The position (0, 0) is also a real cell, so callers must tell a miss by the return value or
    // the null entity.
    hitInfo = {Entity::Null, Vector2i::Zero};
    return false;
}

std::array<Vector2i, 4> GridComp::GetNeighborPositions(Vector2i pos) const noexcept {
    std::array<Vector2i, 4> neighbors;
    // Results keep the order of the offsets, so index 0 is the left neighbour and index 2 the
    // right one.
    std::ranges::transform(NeighborOffsets, neighbors.begin(),
                           [pos](Vector2i offset) { return pos + offset; });
    return neighbors;
}

std::array<Vector2i, 8> GridComp::GetNeighborPositionsAll(Vector2i pos) const noexcept {
    std::array<Vector2i, 8> neighbors;
    std::ranges::transform(NeighborOffsetsAll, neighbors.begin(),
                           [pos](Vector2i offset) { return pos + offset; });
    return neighbors;
}

GridComp::NeighborEntities GridComp::GetNeighborEntities(Vector2i pos) const {
    // The sequence copies the record, and with it shared ownership of the cells, so it can outlive
    // this board. The offsets are only viewed, which works because the array is static.
    return {*this, pos, NeighborOffsets};
}

GridComp::NeighborEntities GridComp::GetNeighborEntitiesAll(Vector2i pos) const {
    return {*this, pos, NeighborOffsetsAll};
}

bool GridComp::IsNeighbor(Vector2i pos, Vector2i neighbor) noexcept {
    // The cell itself is not its own neighbour, and a diagonal such as (1, 1) from (0, 0) counts
    // only in IsNeighborAll. Neither method looks at the board's bounds.
    return std::ranges::any_of(NeighborOffsets, [&](Vector2i offset) { return pos + offset == neighbor; });
}

bool GridComp::IsNeighborAll(Vector2i pos, Vector2i neighbor) noexcept {
    return std::ranges::any_of(NeighborOffsetsAll, [&](Vector2i offset) { return pos + offset == neighbor; });
}

}  // namespace ZeltoGame::Templates::Grid
