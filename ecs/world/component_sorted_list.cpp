#include "ecs/world/component_sorted_list.h"

#include "base/assert.h"
#include "ecs/storage/component_pool.h"
#include "ecs/world/filter_mask.h"
#include "ecs/world/world.h"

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

void ComponentSortedList::BindColumns(RowFiller rowFiller) {
    fillRow_ = rowFiller;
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

void ComponentSortedList::GrowRows() {
    const int oldRows = capacity();
    const std::size_t rows = entities.size() * 2;
    entities.resize(rows);
    componentIdxList.resize(rows * static_cast<std::size_t>(nComponents), 0);
    componentAddressList_.resize(componentIdxList.size(), nullptr);
    AddressUnwrittenRows(oldRows);
}

void ComponentSortedList::AddEntity(Entity entity) {
    ZELTO_ASSERT(nComponents == 0 || columns_.front().pool != nullptr,
                 "rows added before the columns were bound");
    if (static_cast<std::size_t>(nEntities) >= entities.size()) [[unlikely]] {
        GrowRows();
    }
    // The slots as the pools hold them now; the handle's liveness is not asked.
    const auto row = static_cast<std::size_t>(nEntities);
    entities[row] = RowEntity{entity.idx, entity.generationId};
    const std::size_t first = row * static_cast<std::size_t>(nComponents);
    fillRow_(*this, entity.idx, componentIdxList.data() + first, componentAddressList_.data() + first);
    entityOrderMap.Set(entity.idx) = nEntities;
    ++nEntities;
    if (nEntities > rowsWritten_) {
        rowsWritten_ = nEntities;
    }
}

void ComponentSortedList::RemoveEntity(Entity removedEntity) {
    const int row = entityOrderMap.Get(removedEntity.idx);
    ZELTO_ASSERT(row >= 0 && row < nEntities, "RemoveEntity for an entity without a row");
    const int last = nEntities - 1;
    const auto n = static_cast<std::size_t>(nComponents);
    const RowEntity moved = entities[static_cast<std::size_t>(last)];
    entities[static_cast<std::size_t>(row)] = moved;
    const std::size_t to = static_cast<std::size_t>(row) * n;
    const std::size_t from = static_cast<std::size_t>(last) * n;
    int* slots = componentIdxList.data();
    void** addresses = componentAddressList_.data();
    for (std::size_t c = 0; c < n; ++c) {
        slots[to + c] = slots[from + c];
        addresses[to + c] = addresses[from + c];
    }
    nEntities = last;
    // The moved entity is mapped before the removed one is unmapped, so removing the last row works.
    entityOrderMap.Set(moved.idx) = row;
    entityOrderMap.Remove(removedEntity.idx);
}

}  // namespace Zelto::Ecs
