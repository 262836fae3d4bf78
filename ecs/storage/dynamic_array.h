#pragma once

#include "base/assert.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Zelto::Ecs {

namespace detail {
[[noreturn]] void ThrowIndexOutOfRange(int index, int capacity);
[[noreturn]] void ThrowCapacityOverflow();
}  // namespace detail

/// Growable array of value slots whose count `numberOfItems` is a public field that holders edit
/// themselves (lowering it pops, swap-removes or clears). Adding to a full array doubles its capacity.
///
/// Growth never moves an element: it adds a block as large as the current capacity (64, +64, +128, ...),
/// so a reference into the array stays valid for the array's whole life. The capacity numbers are the
/// same as those of a doubling, contiguous array; only the addresses differ.
///
/// Every slot holds a valid `T` at all times: a slot never written holds `T{}`, a slot past the count
/// keeps the contents it last had. The indexer accepts any index below the capacity, also one at or past
/// the count, and raises `IndexOutOfRangeError` outside it.
template <class T>
class DynamicArray {
  public:
    /// Receives one element and tells whether it is to be removed.
    using Condition = std::function<bool(T&)>;

    /// An array with no storage at all (capacity 0): the state of a holder's array that was never made.
    DynamicArray() noexcept = default;

    /// An array of `initSize` slots, each `T{}`, and a count of 0. `initSize` is at least 1.
    explicit DynamicArray(int initSize)
        : capacity_(initSize), firstSize_(static_cast<std::uint32_t>(initSize)) {
        ZELTO_ASSERT(initSize >= 1, "a dynamic array needs room for at least one element");
        // Pages are the largest power of two that divides the initial size, so every later capacity
        // (initSize * 2^k) is a whole number of pages and an index splits into page and offset by bits.
        const auto pageSize =
            static_cast<std::uint32_t>(initSize) & (~static_cast<std::uint32_t>(initSize) + 1);
        pageShift_ = std::countr_zero(pageSize);
        pageMask_ = pageSize - 1;
        firstBlock_ = std::make_unique<T[]>(static_cast<std::size_t>(initSize));
    }

    DynamicArray(DynamicArray&&) noexcept = default;
    DynamicArray& operator=(DynamicArray&&) noexcept = default;
    // Holders share an array by referring to it, never by copying it.
    DynamicArray(const DynamicArray&) = delete;
    DynamicArray& operator=(const DynamicArray&) = delete;
    ~DynamicArray() = default;

    /// Grows the storage when full, then counts and returns the slot at the old count, unchanged.
    T& Add() {
        if (numberOfItems >= capacity_) {
            Grow();
        }
        return Slot(numberOfItems++);
    }

    /// The same operation as `Add`.
    T& Push() { return Add(); }

    /// Lowers the count by one; the slot keeps its contents. Needs at least one element.
    void RemoveLast() {
        ZELTO_ASSERT(numberOfItems > 0, "RemoveLast on an empty dynamic array");
        --numberOfItems;
    }

    /// The same operation as `RemoveLast`.
    void Pop() { RemoveLast(); }

    /// Slot `i`, for any `i` below the capacity.
    T& operator[](int i) {
        if (static_cast<std::uint32_t>(i) >= static_cast<std::uint32_t>(capacity_)) {
            detail::ThrowIndexOutOfRange(i, capacity_);
        }
        return Slot(i);
    }

    const T& operator[](int i) const { return const_cast<DynamicArray&>(*this)[i]; }

    /// Removes every element for which `condition` holds, moving the last element into each gap.
    void RemoveIfAll(const Condition& condition) {
        int i = 0;
        while (i < numberOfItems) {
            if (condition(Slot(i))) {
                Slot(i) = Slot(numberOfItems - 1);
                --numberOfItems;
            } else {
                ++i;
            }
        }
    }

    /// Removes the first element, in index order, for which `condition` holds.
    void RemoveIfFirst(const Condition& condition) {
        for (int i = 0; i < numberOfItems; ++i) {
            if (condition(Slot(i))) {
                Slot(i) = Slot(numberOfItems - 1);
                --numberOfItems;
                return;
            }
        }
    }

    /// The number of slots; 0 for an array that was never made.
    [[nodiscard]] int Capacity() const noexcept { return capacity_; }

    /// The number of elements, slots 0 to numberOfItems - 1. Holders lower it themselves, never raise it.
    int numberOfItems = 0;

  private:
    // Unchecked access for indices known to lie below the capacity.
    T& Slot(int i) noexcept {
        const auto u = static_cast<std::uint32_t>(i);
        if (u < firstSize_) {
            return firstBlock_[u];
        }
        return pages_[u >> pageShift_][u & pageMask_];
    }

    void Grow() {
        if (capacity_ > INT32_MAX / 2) {
            detail::ThrowCapacityOverflow();
        }
        const std::uint32_t pageSize = pageMask_ + 1;
        if (pages_.empty()) {
            for (std::uint32_t offset = 0; offset < static_cast<std::uint32_t>(capacity_);
                 offset += pageSize) {
                pages_.push_back(firstBlock_.get() + offset);
            }
        }
        auto block = std::make_unique<T[]>(static_cast<std::size_t>(capacity_));
        for (std::uint32_t offset = 0; offset < static_cast<std::uint32_t>(capacity_); offset += pageSize) {
            pages_.push_back(block.get() + offset);
        }
        laterBlocks_.push_back(std::move(block));
        capacity_ *= 2;
    }

    int capacity_ = 0;
    std::uint32_t firstSize_ = 0;
    int pageShift_ = 0;
    std::uint32_t pageMask_ = 0;
    std::unique_ptr<T[]> firstBlock_;
    // Filled at the first growth only: the start of every page, the first block's pages included.
    std::vector<T*> pages_;
    std::vector<std::unique_ptr<T[]>> laterBlocks_;
};

}  // namespace Zelto::Ecs
