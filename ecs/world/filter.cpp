#include "ecs/world/filter.h"

#include "base/assert.h"

namespace Zelto::Ecs {

namespace {
constexpr int InitialRows = 32;
constexpr std::size_t InitialQueueCapacity = 10;
}  // namespace

Filter<>::Filter(World& world, int filterIdx, FilterMask filterMask)
    : filterMask(std::move(filterMask)),
      filterIdx(filterIdx),
      componentSortedList(world, InitialRows, this->filterMask) {
    delayedOperations.reserve(InitialQueueCapacity);
}

Filter<>::~Filter() = default;

void Filter<>::OnAddEntity(Entity entity) {
    if (iteratorLock_ > 0) {
        delayedOperations.push_back({entity, true});
    } else {
        componentSortedList.AddEntity(entity);
    }
}

void Filter<>::OnRemoveEntity(Entity entity) {
    if (iteratorLock_ > 0) {
        delayedOperations.push_back({entity, false});
    } else {
        componentSortedList.RemoveEntity(entity);
    }
}

void Filter<>::Unlock() noexcept {
    ZELTO_ASSERT(iteratorLock_ > 0, "Unlock without a matching lock");
    if (--iteratorLock_ > 0) {
        return;
    }
    // The lock is off, so each queued change applies at once; none of them can queue another.
    for (const Operation& operation : delayedOperations) {
        if (operation.addOperation) {
            componentSortedList.AddEntity(operation.entity);
        } else {
            componentSortedList.RemoveEntity(operation.entity);
        }
    }
    delayedOperations.clear();
}

}  // namespace Zelto::Ecs
