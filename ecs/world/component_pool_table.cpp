/*
 * Stores a pool at the position of its type index and builds the error for a missing one.
 */
#include "ecs/world/component_pool_table.h"

#include "base/assert.h"
#include "ecs/errors.h"

#include <string>

namespace Zelto::Ecs {

void ComponentPoolTable::ThrowMissing(int poolIdx) {
    throw MissingKeyError("the world has no component pool for type index " + std::to_string(poolIdx));
}

void ComponentPoolTable::Insert(int poolIdx, std::unique_ptr<IComponentPool> pool) {
    ZELTO_ASSERT(poolIdx >= 0 && Find(poolIdx) == nullptr, "a pool is entered once under its index");
    // Indices may arrive with gaps: index 5 in an empty table makes six entries, yet `count_`
    // rises by one.
    if (static_cast<std::size_t>(poolIdx) >= pools_.size()) {
        pools_.resize(static_cast<std::size_t>(poolIdx) + 1);
    }
    pools_[static_cast<std::size_t>(poolIdx)] = std::move(pool);
    ++count_;
}

}  // namespace Zelto::Ecs
