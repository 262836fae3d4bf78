/*
 * Turns an edited board record into the GridComp of an entity and offers the same snapping to code
 * that has no bound board. FillFromFile refuses sizes that would leave the board without cells or
 * with all of them on one spot.
 */
#include "game/templates/grid/grid_serialized.h"

#include "engine/assets/errors.h"

#include <memory>

namespace ZeltoGame::Templates::Grid {

GridComp GridSerialized::DefaultGrid() noexcept {
    GridComp grid{};
    grid.sizeX = 5;
    grid.sizeZ = 5;
    grid.cellSize = {1.0f, 1.0f};
    return grid;
}

void GridSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    auto& comp = entity.AddComponent<GridComp>();
    comp = grid;
    // Must follow the assignment above, which copies the whole record and would replace this store
    // with the record's own `cells` pointer.
    comp.cells = std::make_shared<GridCells>(grid.sizeX, grid.sizeZ);
    comp.transform = transform();
}

Engine::Vector3 GridSerialized::SnapPosition(Engine::Vector3 pos) const {
    // The edited record has no transform of its own (only the bound board gets one): this object's.
    GridComp board = grid;
    board.transform = transform();
    return board.SnapWorldPos(pos);
}

void GridSerialized::FillFromFile(GridSerialized& authoring) {
    if (authoring.grid.sizeX < 1 || authoring.grid.sizeZ < 1) {
        throw Engine::ContentError("grid", "a board needs at least one cell along each axis");
    }
    if (authoring.grid.cellSize.x == 0.0f || authoring.grid.cellSize.y == 0.0f) {
        throw Engine::ContentError("grid.cellSize", "a cell size of 0 places every cell on one spot");
    }
}

}  // namespace ZeltoGame::Templates::Grid
