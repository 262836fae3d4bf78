#pragma once

#include "base/assert.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Zelto::Ecs {

namespace detail {
[[noreturn]] void ThrowIndexOutOfRange(int index, int capacity);
[[noreturn]] void ThrowCapacityOverflow();

// What every dynamic array does the same way on top of its own `Add`, indexer and public count
// `numberOfItems`: the stack aliases and the swap-removals, whose order the holders see.
template <class Array, class T>
class ArrayOperations {
  public:
    /// Receives one element and tells whether it is to be removed.
    using Condition = std::function<bool(T&)>;

    /// The same operation as `Add`.
    T& Push() { return Self().Add(); }

    /// Lowers the count by one; the slot keeps its contents. Needs at least one element.
    void RemoveLast() {
        ZELTO_ASSERT(Self().numberOfItems > 0, "RemoveLast on an empty dynamic array");
        --Self().numberOfItems;
    }

    /// The same operation as `RemoveLast`.
    void Pop() { RemoveLast(); }

    /// Removes every element for which `condition` holds, moving the last element into each gap.
    void RemoveIfAll(const Condition& condition) { RemoveIf(condition, true); }

    /// Removes the first element, in index order, for which `condition` holds.
    void RemoveIfFirst(const Condition& condition) { RemoveIf(condition, false); }

  private:
    Array& Self() noexcept { return static_cast<Array&>(*this); }

    void RemoveIf(const Condition& condition, bool all) {
        Array& array = Self();
        int i = 0;
        while (i < array.numberOfItems) {
            if (condition(array[i])) {
                array[i] = array[array.numberOfItems - 1];
                --array.numberOfItems;
                if (!all) {
                    return;
                }
            } else {
                ++i;
            }
        }
    }
};
}  // namespace detail

/// Growable array of value slots whose count `numberOfItems` is a public field that holders edit
/// themselves (lowering it pops, swap-removes or clears). Adding to a full array doubles its capacity.
///
/// Growth never moves an element: it adds a segment as large as the current capacity (64, +64, +128,
/// ...), so a reference into the array stays valid for the array's whole life. The capacity numbers
/// are the same as those of a doubling, contiguous array; only the addresses differ. The first
/// segment is made when the array is first used, so an array that never holds anything allocates
/// nothing.
///
/// Every slot holds a valid `T` at all times: a slot never written holds `T{}`, a slot past the count
/// keeps the contents it last had. The indexer accepts any index below the capacity, also one at or past
/// the count, and raises `IndexOutOfRangeError` outside it.
template <class T>
class DynamicArray : public detail::ArrayOperations<DynamicArray<T>, T> {
  public:
    /// An array with no capacity at all: the state of a holder's array that was never made.
    DynamicArray() noexcept = default;

    /// An array of capacity `initSize`, every slot `T{}`, and a count of 0. `initSize` is at least 1.
    explicit DynamicArray(int initSize)
        : capacity_(initSize), firstSize_(static_cast<std::uint32_t>(initSize)) {
        ZELTO_ASSERT(initSize >= 1, "a dynamic array needs room for at least one element");
        // Pages are the largest power of two that divides the initial size, so every later capacity
        // (initSize * 2^k) is a whole number of pages and an index splits into page and offset by bits.
        const auto pageSize =
            static_cast<std::uint32_t>(initSize) & (~static_cast<std::uint32_t>(initSize) + 1);
        pageShift_ = std::countr_zero(pageSize);
        pageMask_ = pageSize - 1;
    }

    DynamicArray(DynamicArray&&) noexcept = default;
    DynamicArray& operator=(DynamicArray&&) noexcept = default;
    // Holders share an array by referring to it, never by copying it.
    DynamicArray(const DynamicArray&) = delete;
    DynamicArray& operator=(const DynamicArray&) = delete;
    ~DynamicArray() = default;

    /// Grows the storage when full, then counts and returns the slot at the old count, unchanged.
    T& Add() {
        if (numberOfItems >= capacity_) [[unlikely]] {
            Grow();
        }
        return Slot(numberOfItems++);
    }

    /// Slot `i`, for any `i` below the capacity.
    T& operator[](int i) {
        CheckIndex(i);
        return Slot(i);
    }

    /// Slot `i`, for any `i` below the capacity; before the array is first used every slot reads `T{}`.
    const T& operator[](int i) const {
        CheckIndex(i);
        if (firstBlock_ == nullptr) {
            static const T unused{};
            return unused;
        }
        return const_cast<DynamicArray&>(*this).Slot(i);
    }

    /// Slot `i`, which the caller knows to lie below the count: the indexer without its check, for
    /// the hot paths of holders that keep their own indices.
    T& Unchecked(int i) noexcept {
        ZELTO_ASSERT(i >= 0 && i < numberOfItems, "an unchecked index past the elements");
        return Slot(i);
    }

    /// The number of slots; 0 for an array that was never made.
    [[nodiscard]] int capacity() const noexcept { return capacity_; }

    /// The number of elements, slots 0 to numberOfItems - 1. Holders lower it themselves, never raise it.
    int numberOfItems = 0;

  private:
    void CheckIndex(int i) const {
        if (static_cast<std::uint32_t>(i) >= static_cast<std::uint32_t>(capacity_)) {
            detail::ThrowIndexOutOfRange(i, capacity_);
        }
    }

    // Access for indices known to lie below the capacity.
    T& Slot(int i) {
        const auto u = static_cast<std::uint32_t>(i);
        if (u < firstSize_) {
            T* first = firstBlock_.get();
            if (first == nullptr) [[unlikely]] {
                first = MakeFirstSegment();
            }
            return first[u];
        }
        return pages_[u >> pageShift_][u & pageMask_];
    }

    // The slow paths stay out of line, so that the slot access inlines small.
    [[gnu::noinline, gnu::cold]] T* MakeFirstSegment() {
        firstBlock_ = std::make_unique<T[]>(firstSize_);
        return firstBlock_.get();
    }

    [[gnu::noinline]] void Grow() {
        if (capacity_ > INT32_MAX / 2) {
            detail::ThrowCapacityOverflow();
        }
        if (firstBlock_ == nullptr) {
            MakeFirstSegment();
        }
        const std::uint32_t pageSize = pageMask_ + 1;
        if (pages_.empty()) {
            for (std::uint32_t offset = 0; offset < firstSize_; offset += pageSize) {
                pages_.push_back(firstBlock_.get() + offset);
            }
        }
        auto segment = std::make_unique<T[]>(static_cast<std::size_t>(capacity_));
        for (std::uint32_t offset = 0; offset < static_cast<std::uint32_t>(capacity_); offset += pageSize) {
            pages_.push_back(segment.get() + offset);
        }
        laterSegments_.push_back(std::move(segment));
        capacity_ *= 2;
    }

    int capacity_ = 0;
    std::uint32_t firstSize_ = 0;
    int pageShift_ = 0;
    std::uint32_t pageMask_ = 0;
    // The first segment, made at the first use; the later ones at each growth.
    std::unique_ptr<T[]> firstBlock_;
    // Filled at the first growth only: the start of every page, the first segment's pages included.
    std::vector<T*> pages_;
    std::vector<std::unique_ptr<T[]>> laterSegments_;
};

}  // namespace Zelto::Ecs
