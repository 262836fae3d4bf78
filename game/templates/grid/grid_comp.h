#pragma once

#include "ecs/world/entity.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/scene/transform.h"
#include "game/templates/grid/grid_cells.h"
#include "game/templates/grid/grid_position_comp.h"
#include "lib/structures/vector2i.h"

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <utility>

namespace ZeltoGame::Templates::Grid {

/// A board of sizeX x sizeZ rectangular cells lying in the XZ plane of a scene object, centred on its
/// origin: cell (x, z) is centred at local (cx/2 - cx*sizeX/2 + cx*x, 0, cz/2 - cz*sizeZ/2 + cz*z), with
/// (cx, cz) = cellSize. Cell coordinates are Vector2i: x along the local X axis, y along the local Z
/// axis. Every coordinate operation takes (x, z) or one Vector2i alike. Copies of the record share its
/// `cells`; the conversions that involve world space need `transform`.
struct GridComp {
    using Vector2i = ZeltoLib::DataStructures::Vector2i;

    /// What a ray walk found.
    struct HitInfo {
        Zelto::Ecs::Entity entity;
        Vector2i pos;
    };

    class NeighborEntities;

    int sizeX;
    int sizeZ;
    /// x along X, y along Z; neither 0.
    Engine::Vector2 cellSize;
    /// Shared by every copy of the record.
    std::shared_ptr<GridCells> cells;
    /// The board's transform: local positions are relative to it.
    Engine::Ref<Engine::Transform> transform;
    // The cells and the transform are made when the board is bound, not edited.
    ZELTO_REFLECT(GridComp, (), (sizeX, sizeZ, cellSize))

    /// The four neighbours, in this order: left (-1, 0), up (0, 1), right (1, 0), down (0, -1).
    static constexpr std::array<Vector2i, 4> NeighborOffsets{Vector2i::Left, Vector2i::Up, Vector2i::Right,
                                                             Vector2i::Down};
    /// The eight neighbours, clockwise from the left: (-1, 0), (-1, 1), (0, 1), (1, 1), (1, 0), (1, -1),
    /// (0, -1), (-1, -1).
    static constexpr std::array<Vector2i, 8> NeighborOffsetsAll{
        Vector2i{-1, 0}, Vector2i{-1, 1}, Vector2i{0, 1},  Vector2i{1, 1},
        Vector2i{1, 0},  Vector2i{1, -1}, Vector2i{0, -1}, Vector2i{-1, -1}};

    /// The cell centre in local space (y = 0).
    [[nodiscard]] Engine::Vector3 GridPosToLocalPos(int x, int z) const noexcept;
    [[nodiscard]] Engine::Vector3 GridPosToLocalPos(Vector2i gridPos) const noexcept;
    /// The cell centre in world space.
    [[nodiscard]] Engine::Vector3 GridPosToWorldPos(int x, int z) const;
    [[nodiscard]] Engine::Vector3 GridPosToWorldPos(Vector2i gridPos) const;
    /// The cell nearest to a local position, halves rounded to the even cell; not clamped, so
    /// positions off the board give cells off it.
    [[nodiscard]] Vector2i LocalPosToGridPos(Engine::Vector3 localPos) const noexcept;
    [[nodiscard]] Vector2i WorldPosToGridPos(Engine::Vector3 worldPos) const;
    /// The centre (y = 0) of the nearest cell, clamped onto the board.
    [[nodiscard]] Engine::Vector3 SnapLocalPos(Engine::Vector3 localPos) const noexcept;
    /// SnapLocalPos in world space: the local height is dropped.
    [[nodiscard]] Engine::Vector3 SnapWorldPos(Engine::Vector3 pos) const;

    /// The cell's occupant; Entity::Null for an empty cell and for a cell off the board. A destroyed
    /// occupant stays until its cell is emptied: callers that care test it for life.
    [[nodiscard]] Zelto::Ecs::Entity GetCell(int x, int z) const;
    [[nodiscard]] Zelto::Ecs::Entity GetCell(Vector2i pos) const;
    /// Puts `entity` in the cell and the cell in `gridPositionComp.gridPos`; the element's previous
    /// cell keeps it. A cell off the board changes nothing.
    void SetCell(Zelto::Ecs::Entity entity, GridPositionComp& gridPositionComp, Vector2i pos) const;
    void SetCell(Zelto::Ecs::Entity entity, GridPositionComp& gridPositionComp, int x, int z) const;
    /// Empties the cell; a cell off the board changes nothing.
    void SetEmpty(int x, int z) const;
    void SetEmpty(Vector2i pos) const;
    /// No occupant; cells off the board count as empty.
    [[nodiscard]] bool IsEmpty(Vector2i pos) const;
    [[nodiscard]] bool IsEmpty(int x, int z) const;
    [[nodiscard]] bool IsOutOfBounds(Vector2i pos) const noexcept;
    [[nodiscard]] bool IsOutOfBounds(int x, int z) const noexcept;

    /// Walks the cells from `startPos` (or one step on, with `ignoreStartPos`) in steps of `dir` while
    /// they lie on the board; true with the first occupied cell in `hitInfo`, false with {Null, (0, 0)}
    /// once the walk leaves the board. A zero direction tests its one cell and stops.
    bool RayCast(Vector2i startPos, Vector2i dir, HitInfo& hitInfo, bool ignoreStartPos) const;

    /// The four neighbouring cells of `pos` (NeighborOffsets), off the board too.
    [[nodiscard]] std::array<Vector2i, 4> GetNeighborPositions(Vector2i pos) const noexcept;
    /// Their occupants, read as the enumeration reaches each.
    [[nodiscard]] NeighborEntities GetNeighborEntities(Vector2i pos) const;
    /// The eight neighbouring cells of `pos` (NeighborOffsetsAll), off the board too.
    [[nodiscard]] std::array<Vector2i, 8> GetNeighborPositionsAll(Vector2i pos) const noexcept;
    [[nodiscard]] NeighborEntities GetNeighborEntitiesAll(Vector2i pos) const;
    /// `neighbor` is one of the four neighbours of `pos`.
    [[nodiscard]] static bool IsNeighbor(Vector2i pos, Vector2i neighbor) noexcept;
    /// `neighbor` is one of the eight neighbours of `pos`.
    [[nodiscard]] static bool IsNeighborAll(Vector2i pos, Vector2i neighbor) noexcept;
};

/// The occupants of a cell's neighbours, in the order of the offsets: a copy of the board record and
/// the cell, taken when it was made; each step reads the shared cells afresh (Entity::Null for cells
/// off the board or empty). It can be enumerated again from the start.
class GridComp::NeighborEntities {
  public:
    struct End {};
    class Iterator {
      public:
        [[nodiscard]] Zelto::Ecs::Entity operator*() const {
            return sequence_->grid_.GetCell(sequence_->pos_ + sequence_->offsets_[index_]);
        }
        Iterator& operator++() noexcept {
            ++index_;
            return *this;
        }
        [[nodiscard]] bool operator!=(End) const noexcept { return index_ < sequence_->offsets_.size(); }

      private:
        friend class NeighborEntities;
        explicit Iterator(const NeighborEntities* sequence) noexcept : sequence_(sequence) {}
        const NeighborEntities* sequence_;
        std::size_t index_ = 0;
    };

    [[nodiscard]] Iterator begin() const noexcept { return Iterator(this); }
    [[nodiscard]] static End end() noexcept { return {}; }

  private:
    friend struct GridComp;
    NeighborEntities(GridComp grid, Vector2i pos, std::span<const Vector2i> offsets)
        : grid_(std::move(grid)), pos_(pos), offsets_(offsets) {}

    GridComp grid_;
    Vector2i pos_;
    std::span<const Vector2i> offsets_;
};

}  // namespace ZeltoGame::Templates::Grid
