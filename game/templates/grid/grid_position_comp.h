#pragma once

#include "ecs/world/entity.h"
#include "lib/structures/vector2i.h"

namespace ZeltoGame::Templates::Grid {

/// Marks an entity placed on a board.
struct GridPositionComp {
    /// The board's entity (it has a GridComp).
    Zelto::Ecs::Entity grid;
    /// The element's cell.
    ZeltoLib::DataStructures::Vector2i gridPos;
};

}  // namespace ZeltoGame::Templates::Grid
