#pragma once

#include "base/assert.h"
#include "ecs/fwd.h"
#include "ecs/storage/dynamic_array.h"
#include "ecs/world/unique_id_dic.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Zelto::Ecs {

/// A filter's dense row store: one row per member entity, one column per included component type.
/// Each row caches the pool slot of every included component (-1 for a tag type) and its address, so a
/// walk reaches a component with one cell read. Removal moves the last row into the gap; cells of rows
/// past the count keep what they last held (a row never written reads slot 0 of each column's pool).
class ComponentSortedList {
  public:
    /// A row's entity: its slot and generation (the world is the store's).
    struct RowEntity {
        std::int32_t idx;
        std::int32_t generationId;
    };

    /// Appends one row for an entity: `AppendRow` with the typed filter's filler, which knows the
    /// column count and reaches the pools directly. The filler writes each column's slot (-1 for a tag
    /// type) and that slot's address (the tag type's shared record; null for a missing slot).
    using RowAppender = void (*)(ComponentSortedList& rows, std::int32_t entityIdx,
                                 std::int32_t generationId);

    ComponentSortedList(World& world, int initSize, const FilterMask& filterMask);

    /// Looks up and keeps each column's pool and whether it stores data, and the appender of new rows.
    /// Called once the filter has made the pools of its included types, before the first row is added.
    void BindColumns(RowAppender rowAppender);

    /// Appends a row for `entity`, caching its slots as they are now; doubles the rows when full.
    void AddEntity(Entity entity);
    /// The same for the entity of slot `entityIdx` and generation `generationId`.
    void AddEntity(std::int32_t entityIdx, std::int32_t generationId) {
        appendRow_(*this, entityIdx, generationId);
    }
    /// The body of `AddEntity` for a store of `Columns` columns: `fill(entityIdx, slots, addresses)`
    /// writes the new row's column cells.
    template <std::size_t Columns, class Fill>
    void AppendRow(std::int32_t entityIdx, std::int32_t generationId, Fill fill) {
        ZELTO_ASSERT(static_cast<int>(Columns) == nComponents && columns_.front().pool != nullptr,
                     "rows added before the columns were bound, or with another column count");
        if (nEntities >= rows_) [[unlikely]] {
            GrowRows();
        }
        // The slots as the pools hold them now; the handle's liveness is not asked.
        const int row = nEntities;
        std::int32_t* cells = rowCells_.data() + static_cast<std::size_t>(row) * (EntityCells + Columns);
        cells[0] = entityIdx;
        cells[1] = generationId;
        fill(entityIdx, cells + EntityCells,
             componentAddressList_.data() + static_cast<std::size_t>(row) * Columns);
        entityOrderMap.Set(entityIdx) = row;
        nEntities = row + 1;
        if (row >= rowsWritten_) {
            rowsWritten_ = row + 1;
        }
    }
    /// Removes `removedEntity`'s row, moving the last row into it.
    void RemoveEntity(Entity removedEntity);
    /// The same for the entity of slot `entityIdx`.
    void RemoveEntity(std::int32_t entityIdx);

    /// The cached slot of column `componentOrder` in row `entityOrder`. The row is checked against the
    /// row capacity only (`IndexOutOfRangeError` outside it); callers keep it below `nEntities`.
    [[nodiscard]] int GetComponentIdx(int entityOrder, int componentOrder) const {
        CheckRow(entityOrder);
        ZELTO_ASSERT(componentOrder >= 0 && componentOrder < nComponents, "no such column");
        return rowCells_[static_cast<std::size_t>(entityOrder) * stride_ + EntityCells +
                         static_cast<std::size_t>(componentOrder)];
    }

    /// The address of the component of column `componentOrder` in row `entityOrder` (checked like
    /// `GetComponentIdx`): the cached slot's record, or the shared record of a tag type.
    [[nodiscard]] void* GetComponentAddress(int entityOrder, int componentOrder) const {
        return componentAddressList_[Cell(entityOrder, componentOrder)];
    }

    /// As `GetComponentAddress`, for a caller that knows the column count at compile time (a typed
    /// filter), so a walk computes the cell without reading it.
    template <int Columns>
    [[nodiscard]] void* GetComponentAddress(int entityOrder, int componentOrder) const {
        ZELTO_ASSERT(Columns == nComponents, "the caller's column count is the filter's");
        CheckRow(entityOrder);
        return componentAddressList_[static_cast<std::size_t>(entityOrder) * Columns +
                                     static_cast<std::size_t>(componentOrder)];
    }

    /// The entity of row `i`, as it was when the row was written (checked like the cells).
    [[nodiscard]] RowEntity GetRowEntity(int i) const {
        CheckRow(i);
        const std::int32_t* cells = &rowCells_[static_cast<std::size_t>(i) * stride_];
        return RowEntity{cells[0], cells[1]};
    }
    /// The world of row `i`'s handle: the store's, or none for a row never written.
    [[nodiscard]] World* WorldOfRow(int i) const noexcept { return i < rowsWritten_ ? world : nullptr; }

    /// Number of columns: the filter's included types.
    [[nodiscard]] int columnCount() const noexcept { return nComponents; }
    /// The component-type index of column `c`.
    [[nodiscard]] int ColumnPoolIdx(int c) const { return columns_.at(static_cast<std::size_t>(c)).poolIdx; }
    /// The pool that column `c` was bound to; null before `BindColumns`.
    [[nodiscard]] IComponentPool* ColumnPool(int c) const {
        return columns_.at(static_cast<std::size_t>(c)).pool;
    }
    /// The pool and the component-type index of column `c`, unchecked, for the row filler.
    [[nodiscard]] IComponentPool& BoundPool(std::size_t c) const noexcept { return *columns_[c].pool; }
    [[nodiscard]] int BoundPoolIdx(std::size_t c) const noexcept { return columns_[c].poolIdx; }
    /// Whether column `c` was bound as a tag type's.
    [[nodiscard]] bool ColumnIsDataIgnored(int c) const {
        return columns_.at(static_cast<std::size_t>(c)).dataIgnored;
    }

    /// The row of the entity in slot `entityIdx`, or -1.
    [[nodiscard]] int RowOf(int entityIdx) const { return entityOrderMap.Get(entityIdx); }
    /// Number of rows there is room for.
    [[nodiscard]] int capacity() const noexcept { return rows_; }

    /// Number of rows.
    int nEntities = 0;

  private:
    // What a row needs of one included type, found once instead of per row.
    struct Column {
        int poolIdx;
        IComponentPool* pool;
        bool dataIgnored;
    };

    void CheckRow(int row) const {
        if (static_cast<std::uint32_t>(row) >= static_cast<std::uint32_t>(rows_)) {
            detail::ThrowIndexOutOfRange(row, capacity());
        }
    }

    [[nodiscard]] std::size_t Cell(int entityOrder, int componentOrder) const {
        CheckRow(entityOrder);
        ZELTO_ASSERT(componentOrder >= 0 && componentOrder < nComponents, "no such column");
        return static_cast<std::size_t>(entityOrder) * static_cast<std::size_t>(nComponents) +
               static_cast<std::size_t>(componentOrder);
    }

    // Copies row `from` over row `to`, cells and addresses, for a store of `Columns` columns (0: any).
    template <std::size_t Columns>
    void CopyRow(std::size_t to, std::size_t from) noexcept;

    // Doubles the rows; their new cells name slot 0 of each column's pool.
    [[gnu::noinline]] void GrowRows();
    // Points the address cells of rows `fromRow` onwards, never written, at what their cells (0) name.
    void AddressUnwrittenRows(int fromRow);

    // A row's leading cells: the entity's slot and generation.
    static constexpr std::size_t EntityCells = 2;

    int nComponents;
    // Cells per row: the entity's, then one slot per column.
    std::size_t stride_;
    RowAppender appendRow_ = nullptr;
    // The columns in include order: the component-type indices, then the pools once bound.
    std::vector<Column> columns_;
    World* world;
    // Entity slot index to row.
    UniqueIdDic<int> entityOrderMap;
    // Rows there is room for.
    int rows_;
    // Rows 0 to rowsWritten_ - 1 have held an entity at some time.
    int rowsWritten_ = 0;
    // Row-major, `stride_` cells a row: the entity's slot and generation, then the slot of each column.
    // Together, so that moving a row touches one run of memory for what membership changes need.
    std::vector<std::int32_t> rowCells_;
    // Row-major, the cell of row r, column c at r * nComponents + c: the slots' records. Apart from the
    // cells above, so that a walk reads nothing else; pool slots never move, so a walk reaches a
    // component with a single load instead of a pool lookup.
    std::vector<void*> componentAddressList_;
};

}  // namespace Zelto::Ecs
