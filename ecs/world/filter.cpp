#include "ecs/world/filter.h"

#include "base/assert.h"

namespace Zelto::Ecs {

namespace {
constexpr int kInitialRows = 32;
constexpr std::size_t kInitialQueue = 10;
}  // namespace

Filter<>::Filter(World& world, int filterIdx, FilterMask filterMask)
    : filterMask(std::move(filterMask)),
      filterIdx(filterIdx),
      componentSortedList(world, kInitialRows, this->filterMask) {
    delayedOperations.reserve(kInitialQueue);
}

Filter<>::~Filter() = default;

void Filter<>::OnAddEntity(Entity entity) {
    if (iteratorLock > 0) {
        delayedOperations.push_back({entity, true});
    } else {
        componentSortedList.AddEntity(entity);
    }
}

void Filter<>::OnRemoveEntity(Entity entity) {
    if (iteratorLock > 0) {
        delayedOperations.push_back({entity, false});
    } else {
        componentSortedList.RemoveEntity(entity);
    }
}

void Filter<>::Unlock() noexcept {
    ZELTO_ASSERT(iteratorLock > 0, "Unlock without a matching lock");
    if (--iteratorLock > 0) {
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
