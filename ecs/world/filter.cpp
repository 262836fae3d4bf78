/*
 * Queues membership changes while a filter is being walked and replays them on the row store when
 * the outermost walk ends.
 */
#include "ecs/world/filter.h"

#include "base/assert.h"

namespace Zelto::Ecs {

namespace {
constexpr int InitialRows = 32;
constexpr std::size_t InitialQueueCapacity = 10;
}  // namespace

// `this->` picks the member, because the parameter of the same name has already been moved from.
Filter<>::Filter(World& world, int filterIdx, FilterMask filterMask)
    : filterMask(std::move(filterMask)),
      filterIdx(filterIdx),
      componentSortedList(world, InitialRows, this->filterMask) {
    delayedOperations.reserve(InitialQueueCapacity);
}

Filter<>::~Filter() = default;

void Filter<>::Delay(Entity entity, bool addOperation) {
    delayedOperations.push_back({entity, addOperation});
}

void Filter<>::Unlock() noexcept {
    ZELTO_ASSERT(iteratorLock_ > 0, "Unlock without a matching lock");
    if (--iteratorLock_ > 0) {
        return;
    }
    // The lock is off, so each queued change applies at once; none of them can queue another.
    for (const Operation& operation : delayedOperations) {
        // Arrival order matters: an entity that joined and then left during the walk needs its row
        // before the removal looks for it.
        if (operation.addOperation) {
            componentSortedList.AddEntity(operation.entity);
        } else {
            componentSortedList.RemoveEntity(operation.entity);
        }
    }
    delayedOperations.clear();
}

}  // namespace Zelto::Ecs
