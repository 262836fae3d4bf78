#pragma once

#include "ecs/storage/component_pool_idx.h"
#include "ecs/world/bit_set.h"

#include <vector>

namespace Zelto::Ecs {

/// One filter's combination: the component types an entity must have and those it must not have, each
/// as a bit mask (for the compatibility test) and as an ordered list of type indices (the include order
/// is the filter's column order). Built while its filter is constructed, read-only afterwards.
class FilterMask {
  public:
    FilterMask() = default;
    FilterMask(FilterMask&&) noexcept = default;
    FilterMask& operator=(FilterMask&&) noexcept = default;
    FilterMask(const FilterMask&) = delete;
    FilterMask& operator=(const FilterMask&) = delete;
    ~FilterMask() = default;

    /// Appends `T`'s index to the include list and sets its bit; returns this mask for chaining.
    template <Component T>
    FilterMask& Include() {
        const int idx = ComponentPoolIdx<T>::PoolIdx();
        includedCompPoolIdxList.push_back(idx);
        includeMask.SetBit(idx);
        return *this;
    }

    /// Appends `T`'s index to the exclude list and sets its bit; returns this mask for chaining.
    template <Component T>
    FilterMask& Exclude() {
        const int idx = ComponentPoolIdx<T>::PoolIdx();
        excludedCompPoolIdxList.push_back(idx);
        excludeMask.SetBit(idx);
        return *this;
    }

    /// True when every included type is in `compMask` and no excluded type is. The exclude mask is not
    /// looked at when the include test fails. Raises `ArgumentNullError("other")` for a null mask.
    [[nodiscard]] bool CompareCompMask(const BitSet* compMask) const {
        return includeMask.IsSubsetOf(compMask) && !excludeMask.AnyMatchingBits(compMask);
    }

    /// Whether type index `idx` is included.
    [[nodiscard]] bool Includes(int idx) const noexcept { return includeMask.IsSet(idx); }
    /// Whether type index `idx` is excluded.
    [[nodiscard]] bool Excludes(int idx) const noexcept { return excludeMask.IsSet(idx); }

    /// Included type indices, in the order of the `Include` calls.
    std::vector<int> includedCompPoolIdxList;
    /// Excluded type indices, in the order of the `Exclude` calls.
    std::vector<int> excludedCompPoolIdxList;

  private:
    BitSet includeMask;
    BitSet excludeMask;
};

}  // namespace Zelto::Ecs
