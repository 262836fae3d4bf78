#include "game/templates/grid/grid_system.h"

#include "game/templates/grid/grid_comp.h"

namespace ZeltoGame::Templates::Grid {

void GridSystem::Awake() {
    for (const int i : *gridElementsFilter) {
        GridPositionComp& element = gridElementsFilter->Get1(i);
        const Engine::Ref<Engine::Transform>& transform = gridElementsFilter->Get2(i).transform;
        const GridComp& board = element.grid.GetComponent<GridComp>();
        transform->SetParent(board.transform, true);
        // The cell under the authored position, not the (0, 0) the binding left in gridPos: each
        // element keeps the cell it was placed in.
        transform->SetPosition(board.SnapWorldPos(transform->position()));
        board.SetCell(gridElementsFilter->GetEntity(i), element,
                      board.WorldPosToGridPos(transform->position()));
    }
}

}  // namespace ZeltoGame::Templates::Grid
