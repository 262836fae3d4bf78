#include "ecs/world/component_sorted_list.h"

#include "base/assert.h"
#include "ecs/storage/component_pool.h"
#include "ecs/world/filter_mask.h"
#include "ecs/world/world.h"

#include <algorithm>

namespace Zelto::Ecs {

namespace {
constexpr int EntityOrderMapInitialSize = 64;
}

ComponentSortedList::ComponentSortedList(World& world, int initSize, const FilterMask& filterMask)
    : nComponents(static_cast<int>(filterMask.includedCompPoolIdxList.size())),
      world(&world),
      entityOrderMap(-1, EntityOrderMapInitialSize),
      entities(static_cast<std::size_t>(initSize)),
      componentIdxList(static_cast<std::size_t>(initSize) * static_cast<std::size_t>(nComponents), 0),
      componentAddressList_(componentIdxList.size(), nullptr) {
    columns_.reserve(filterMask.includedCompPoolIdxList.size());
    for (const int poolIdx : filterMask.includedCompPoolIdxList) {
        columns_.push_back({poolIdx, nullptr, false});
    }
}

void ComponentSortedList::BindColumns() {
    for (Column& column : columns_) {
        column.pool = &world->componentPools().At(column.poolIdx);
        column.dataIgnored = column.pool->IsDataIgnored();
    }
    AddressUnwrittenRows(0);
}

void ComponentSortedList::AddressUnwrittenRows(int fromRow) {
    for (std::size_t cell = static_cast<std::size_t>(fromRow) * static_cast<std::size_t>(nComponents);
         cell < componentAddressList_.size(); ++cell) {
        const Column& column = columns_[cell % static_cast<std::size_t>(nComponents)];
        componentAddressList_[cell] = column.pool->SlotAddress(0);
    }
}

void ComponentSortedList::AddEntity(Entity entity) {
    ZELTO_ASSERT(nComponents == 0 || columns_.front().pool != nullptr,
                 "rows added before the columns were bound");
    if (static_cast<std::size_t>(nEntities) >= entities.size()) {
        const int oldRows = capacity();
        const std::size_t rows = entities.size() * 2;
        entities.resize(rows);
        componentIdxList.resize(rows * static_cast<std::size_t>(nComponents), 0);
        componentAddressList_.resize(componentIdxList.size(), nullptr);
        AddressUnwrittenRows(oldRows);
    }
    const auto row = static_cast<std::size_t>(nEntities);
    entities[row] = RowEntity{entity.idx, entity.generationId};
    const std::size_t first = row * static_cast<std::size_t>(nComponents);
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        const Column& column = columns_[c];
        const int slot = column.dataIgnored ? -1 : world->GetComponentIdx(entity, column.poolIdx);
        componentIdxList[first + c] = slot;
        componentAddressList_[first + c] = column.pool->SlotAddress(slot);
    }
    entityOrderMap.Set(entity.idx) = nEntities;
    ++nEntities;
    rowsWritten_ = std::max(rowsWritten_, nEntities);
}

void ComponentSortedList::RemoveEntity(Entity removedEntity) {
    const int row = entityOrderMap.Get(removedEntity.idx);
    ZELTO_ASSERT(row >= 0 && row < nEntities, "RemoveEntity for an entity without a row");
    const int last = nEntities - 1;
    const auto n = static_cast<std::size_t>(nComponents);
    entities[static_cast<std::size_t>(row)] = entities[static_cast<std::size_t>(last)];
    for (std::size_t c = 0; c < n; ++c) {
        const std::size_t to = static_cast<std::size_t>(row) * n + c;
        const std::size_t from = static_cast<std::size_t>(last) * n + c;
        componentIdxList[to] = componentIdxList[from];
        componentAddressList_[to] = componentAddressList_[from];
    }
    nEntities = last;
    // The moved entity is mapped before the removed one is unmapped, so removing the last row works.
    entityOrderMap.Set(entities[static_cast<std::size_t>(row)].idx) = row;
    entityOrderMap.Remove(removedEntity.idx);
}

}  // namespace Zelto::Ecs
