#pragma once

#include "base/assert.h"
#include "ecs/storage/dynamic_array.h"

#include <cstdint>
#include <vector>

namespace Zelto::Ecs {

/// A dense map from a small non-negative integer key to a value, with a fixed value for every key that
/// holds none (also for keys beyond the end). It only grows: `Set` of a key beyond the end extends it
/// to exactly key + 1 slots (the storage underneath grows geometrically, so a run of increasing keys
/// costs amortised constant time). Negative keys raise `IndexOutOfRangeError`.
template <class T>
class UniqueIdDic {
  public:
    UniqueIdDic(T emptyValue, int initSize)
        : values(static_cast<std::size_t>(initSize), emptyValue), emptyValue(std::move(emptyValue)) {}

    /// The slot of `key`, for the caller to store the value in; the map grows when needed. The
    /// reference stays valid until the next `Set` that grows the map.
    T& Set(int key) {
        CheckNotNegative(key);
        if (static_cast<std::size_t>(key) >= values.size()) {
            values.resize(static_cast<std::size_t>(key) + 1, emptyValue);
        }
        return values[static_cast<std::size_t>(key)];
    }

    /// The slot of `key`, which lies within the map: for holders that set it before, without the
    /// checks of `Set` and `Get`.
    T& Existing(int key) noexcept {
        ZELTO_ASSERT(key >= 0 && static_cast<std::size_t>(key) < values.size(), "a key the map never held");
        return values[static_cast<std::size_t>(key)];
    }

    /// Stores the empty value for `key`, which lies within the map.
    void Remove(int key) {
        if (key < 0 || static_cast<std::size_t>(key) >= values.size()) {
            detail::ThrowIndexOutOfRange(key, count());
        }
        values[static_cast<std::size_t>(key)] = emptyValue;
    }

    /// The value of `key`, or the empty value for a key beyond the end; the map does not grow.
    [[nodiscard]] const T& Get(int key) const {
        CheckNotNegative(key);
        return static_cast<std::size_t>(key) < values.size() ? values[static_cast<std::size_t>(key)]
                                                             : emptyValue;
    }

    /// Number of slots.
    [[nodiscard]] int count() const noexcept { return static_cast<int>(values.size()); }

  private:
    void CheckNotNegative(int key) const {
        if (key < 0) {
            detail::ThrowIndexOutOfRange(key, count());
        }
    }

    std::vector<T> values;
    T emptyValue;
};

}  // namespace Zelto::Ecs
