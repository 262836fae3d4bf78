#pragma once

#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "game/templates/grid/grid_position_comp.h"
#include "integration/components/transform_comp.h"

namespace ZeltoGame::Templates::Grid {

/// Puts the grid elements on their boards when the level wakes: each element becomes a child of its
/// board's object (keeping its world position), moves onto the centre of the board cell nearest to
/// where it was placed (clamped onto the board, at the board's height) and is registered in that
/// cell. Of two elements placed in one cell the later in the filter's order holds it.
class GridSystem final : public Zelto::Ecs::System {
  public:
    Zelto::Ecs::Injected<
        Zelto::Ecs::Filter<GridPositionComp, Zelto::ZeltoEcsIntegration::Components::TransformComp>>
        gridElementsFilter{this};

    void Awake() override;
};

}  // namespace ZeltoGame::Templates::Grid
