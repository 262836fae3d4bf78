#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/reflect.h"
#include "engine/math/vector3.h"
#include "game/templates/grid/grid_comp.h"
#include "integration/serialized_component.h"

namespace ZeltoGame::Templates::Grid {

/// Makes its object a board: its entity gets a GridComp with the edited sizes, every cell empty, and
/// this object's transform.
class GridSerialized final : public Zelto::ZeltoEcsIntegration::SerializedComponent {
  public:
    /// The edited board; only its sizes and cell size are edited (5 x 5 cells of 1 x 1 by default).
    GridComp grid = DefaultGrid();
    ZELTO_REFLECT(GridSerialized, (Zelto::ZeltoEcsIntegration::SerializedComponent), (grid))

    void AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& world) override;

    /// The world position `pos` put on the centre of the nearest cell of this board (clamped onto
    /// it), at the board's height: the aid for placing elements on cells.
    [[nodiscard]] Engine::Vector3 SnapPosition(Engine::Vector3 pos) const;

    /// The scene loader's check: at least one cell along each axis, no cell size of 0.
    static void FillFromFile(GridSerialized& authoring);

  private:
    static GridComp DefaultGrid() noexcept;
};

}  // namespace ZeltoGame::Templates::Grid
