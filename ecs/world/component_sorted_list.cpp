/*
 * Stores a filter's rows in two parallel row-major arrays, one for entity cells and pool slots and
 * one for component addresses, plus a map from entity slot to row. Construction sizes the storage,
 * and `BindColumns` must follow before the first row, because rows are added through the appender
 * it keeps. Growth and removal change both arrays together, so a row number names the same entity
 * in each.
 */
#include "ecs/world/component_sorted_list.h"

#include "base/assert.h"
#include "ecs/storage/component_pool.h"
#include "ecs/world/filter_mask.h"
#include "ecs/world/world.h"

namespace Zelto::Ecs {

namespace {
constexpr int EntityOrderMapInitialSize = 64;
}

// `stride_` is computed from `nComponents`, and both arrays from these two, so the declaration
// order of the members matters. Two included types and 32 rows give a stride of 4, 128 row cells
// and 64 addresses. `initSize` must be positive: `GrowRows` doubles it, and zero would stay zero.
ComponentSortedList::ComponentSortedList(World& world, int initSize, const FilterMask& filterMask)
    : nComponents(static_cast<int>(filterMask.includedCompPoolIdxList.size())),
      stride_(EntityCells + static_cast<std::size_t>(nComponents)),
      world(&world),
      entityOrderMap(-1, EntityOrderMapInitialSize),
      rows_(initSize),
      rowCells_(static_cast<std::size_t>(initSize) * stride_, 0),
      componentAddressList_(static_cast<std::size_t>(initSize) * static_cast<std::size_t>(nComponents),
                            nullptr) {
    columns_.reserve(filterMask.includedCompPoolIdxList.size());
    for (const int poolIdx : filterMask.includedCompPoolIdxList) {
        columns_.push_back({poolIdx, nullptr, false});
    }
}

void ComponentSortedList::BindColumns(RowAppender rowAppender) {
    appendRow_ = rowAppender;
    for (Column& column : columns_) {
        // `At` raises `MissingKeyError` for a type without a pool, so the pools must exist by now.
        column.pool = &world->componentPools().At(column.poolIdx);
        column.dataIgnored = column.pool->IsDataIgnored();
    }
    AddressUnwrittenRows(0);
}

void ComponentSortedList::AddressUnwrittenRows(int fromRow) {
    for (std::size_t cell = static_cast<std::size_t>(fromRow) * static_cast<std::size_t>(nComponents);
         cell < componentAddressList_.size(); ++cell) {
        // Columns repeat every `nComponents` cells: with two columns, cell 5 is row 2, column 1.
        const Column& column = columns_[cell % static_cast<std::size_t>(nComponents)];
        componentAddressList_[cell] = column.pool->SlotAddress(0);
    }
}

// Written rows keep their positions because the row width is unchanged; going from 32 to 64 rows,
// only rows 32 to 63 are addressed anew. Resizing may move both arrays, so `AppendRow` takes its
// cell pointers afterwards.
void ComponentSortedList::GrowRows() {
    const int oldRows = rows_;
    rows_ *= 2;
    const auto rows = static_cast<std::size_t>(rows_);
    rowCells_.resize(rows * stride_, 0);
    componentAddressList_.resize(rows * static_cast<std::size_t>(nComponents), nullptr);
    AddressUnwrittenRows(oldRows);
}

void ComponentSortedList::AddEntity(Entity entity) {
    AddEntity(entity.idx, entity.generationId);
}

void ComponentSortedList::RemoveEntity(Entity removedEntity) {
    RemoveEntity(removedEntity.idx);
}

template <std::size_t Columns>
void ComponentSortedList::CopyRow(std::size_t to, std::size_t from) noexcept {
    // A known column count turns both copies into a few moves.
    const std::size_t n = Columns != 0 ? Columns : static_cast<std::size_t>(nComponents);
    const std::size_t cells = EntityCells + n;
    std::int32_t* rowCells = rowCells_.data();
    for (std::size_t c = 0; c < cells; ++c) {
        rowCells[to * cells + c] = rowCells[from * cells + c];
    }
    void** addresses = componentAddressList_.data();
    for (std::size_t c = 0; c < n; ++c) {
        addresses[to * n + c] = addresses[from * n + c];
    }
}

void ComponentSortedList::RemoveEntity(std::int32_t entityIdx) {
    // This reference is written again at the end, so the second `Existing` call must not move the
    // map's storage. With rows A, B, C, removing A copies C into row 0, maps C to 0 and A to -1,
    // and leaves two rows.
    int& removedRow = entityOrderMap.Existing(entityIdx);
    const int row = removedRow;
    ZELTO_ASSERT(row >= 0 && row < nEntities, "RemoveEntity for an entity without a row");
    const int last = nEntities - 1;
    const std::int32_t movedIdx = rowCells_[static_cast<std::size_t>(last) * stride_];
    const auto to = static_cast<std::size_t>(row);
    const auto from = static_cast<std::size_t>(last);
    switch (nComponents) {
        case 1:
            CopyRow<1>(to, from);
            break;
        case 2:
            CopyRow<2>(to, from);
            break;
        case 3:
            CopyRow<3>(to, from);
            break;
        default:
            CopyRow<0>(to, from);
            break;
    }
    nEntities = last;
    // The moved entity is mapped before the removed one is unmapped, so removing the last row works.
    entityOrderMap.Existing(movedIdx) = row;
    removedRow = -1;
}

}  // namespace Zelto::Ecs
