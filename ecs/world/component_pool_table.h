#pragma once

#include "ecs/storage/component_pool.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Zelto::Ecs {

/// A world's pools, keyed by component-type index. Indices are small and dense, so the table is an
/// array with gaps for the types this world never used. Entries are only ever inserted.
class ComponentPoolTable {
  public:
    /// A table with room for `initialCapacity` type indices before it grows.
    explicit ComponentPoolTable(int initialCapacity) {
        pools_.reserve(static_cast<std::size_t>(initialCapacity));
    }

    /// The pool under `poolIdx`, or null.
    [[nodiscard]] IComponentPool* Find(int poolIdx) const noexcept {
        // A negative index turns into one far beyond the table.
        const auto idx = static_cast<std::size_t>(static_cast<std::uint32_t>(poolIdx));
        return idx < pools_.size() ? pools_[idx].get() : nullptr;
    }
    /// The pool under `poolIdx`; raises `MissingKeyError` when there is none.
    [[nodiscard]] IComponentPool& At(int poolIdx) const {
        IComponentPool* pool = Find(poolIdx);
        if (pool == nullptr) [[unlikely]] {
            ThrowMissing(poolIdx);
        }
        return *pool;
    }
    /// Enters `pool` under `poolIdx`, which holds none yet.
    void Insert(int poolIdx, std::unique_ptr<IComponentPool> pool);
    /// Number of pools.
    [[nodiscard]] int count() const noexcept { return count_; }
    /// One more than the highest index that may hold a pool.
    [[nodiscard]] int indexLimit() const noexcept { return static_cast<int>(pools_.size()); }

  private:
    [[noreturn]] static void ThrowMissing(int poolIdx);

    std::vector<std::unique_ptr<IComponentPool>> pools_;
    int count_ = 0;
};

}  // namespace Zelto::Ecs
