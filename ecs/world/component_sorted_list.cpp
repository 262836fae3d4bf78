#include "ecs/world/component_sorted_list.h"

#include "base/assert.h"
#include "ecs/world/world.h"

namespace Zelto::Ecs {

namespace {
constexpr int kEntityOrderMapInitialSize = 64;
}

ComponentSortedList::ComponentSortedList(World& world, int initSize, const FilterMask& filterMask)
    : nComponents(static_cast<int>(filterMask.includedCompPoolIdxList.size())),
      componentPoolIdxMap(filterMask.includedCompPoolIdxList),
      world(&world),
      entityOrderMap(-1, kEntityOrderMapInitialSize),
      entities(static_cast<std::size_t>(initSize)),
      componentIdxList(static_cast<std::size_t>(initSize) * static_cast<std::size_t>(nComponents), 0),
      componentAddressList(componentIdxList.size(), nullptr) {}

void ComponentSortedList::AddEntity(Entity entity) {
    if (static_cast<std::size_t>(nEntities) >= entities.size()) {
        const std::size_t rows = entities.size() * 2;
        entities.resize(rows);
        componentIdxList.resize(rows * static_cast<std::size_t>(nComponents), 0);
        componentAddressList.resize(componentIdxList.size(), nullptr);
    }
    const auto row = static_cast<std::size_t>(nEntities);
    entities[row] = entity;
    const std::size_t first = row * static_cast<std::size_t>(nComponents);
    for (int c = 0; c < nComponents; ++c) {
        const int poolIdx = componentPoolIdxMap[static_cast<std::size_t>(c)];
        const int slot = world->IsDataIgnored(poolIdx) ? -1 : world->GetComponentIdx(entity, poolIdx);
        componentIdxList[first + static_cast<std::size_t>(c)] = slot;
        componentAddressList[first + static_cast<std::size_t>(c)] =
            world->ComponentPools().At(poolIdx).SlotAddress(slot);
    }
    entityOrderMap.Set(entity.idx) = nEntities;
    ++nEntities;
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
        componentAddressList[to] = componentAddressList[from];
    }
    nEntities = last;
    // The moved entity is mapped before the removed one is unmapped, so removing the last row works.
    entityOrderMap.Set(entities[static_cast<std::size_t>(row)].idx) = row;
    entityOrderMap.Remove(removedEntity.idx);
}

}  // namespace Zelto::Ecs
