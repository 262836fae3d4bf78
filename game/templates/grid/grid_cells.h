#pragma once

#include "base/assert.h"
#include "ecs/world/entity.h"

#include <cstddef>
#include <vector>

namespace ZeltoGame::Templates::Grid {

/// The cells of a board, indexed [x, z], each holding the entity that occupies it or Entity::Null.
/// GridComp records share one through a pointer, so every copy of a board sees the same cells.
class GridCells {
  public:
    /// Every cell empty. Sizes of 0 or more.
    GridCells(int sizeX, int sizeZ)
        : sizeX_(sizeX), sizeZ_(sizeZ), cells_(CellCount(sizeX, sizeZ), Zelto::Ecs::Entity::Null) {}

    [[nodiscard]] int sizeX() const noexcept { return sizeX_; }
    [[nodiscard]] int sizeZ() const noexcept { return sizeZ_; }

    /// The cell [x, z], which must lie on the board.
    [[nodiscard]] Zelto::Ecs::Entity& At(int x, int z) {
        ZELTO_ASSERT(x >= 0 && z >= 0 && x < sizeX_ && z < sizeZ_, "no such cell on the board");
        return cells_[static_cast<std::size_t>(x) * static_cast<std::size_t>(sizeZ_) +
                      static_cast<std::size_t>(z)];
    }

  private:
    static std::size_t CellCount(int sizeX, int sizeZ) {
        ZELTO_ASSERT(sizeX >= 0 && sizeZ >= 0, "a board has 0 or more cells along each axis");
        return static_cast<std::size_t>(sizeX) * static_cast<std::size_t>(sizeZ);
    }

    int sizeX_;
    int sizeZ_;
    std::vector<Zelto::Ecs::Entity> cells_;
};

}  // namespace ZeltoGame::Templates::Grid
