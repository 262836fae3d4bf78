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
/// The capacity is what the array reports and checks indices against; memory follows use. The first
/// `initSize` slots are one block, made when the array is first used (an array that never holds
/// anything allocates nothing); the slots past them live in pages of about 64 KiB, each made when one
/// of its slots is first added or indexed. Nothing ever moves: a reference into the array stays valid
/// for the array's whole life.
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
    }

    DynamicArray(DynamicArray&&) noexcept = default;
    DynamicArray& operator=(DynamicArray&&) noexcept = default;
    // Holders share an array by referring to it, never by copying it.
    DynamicArray(const DynamicArray&) = delete;
    DynamicArray& operator=(const DynamicArray&) = delete;
    ~DynamicArray() = default;

    /// Doubles the capacity when full, then counts and returns the slot at the old count, unchanged.
    T& Add() {
        if (numberOfItems >= capacity_) {
            Grow();
        }
        return Slot(numberOfItems++);
    }

    /// Slot `i`, for any `i` below the capacity.
    T& operator[](int i) {
        CheckIndex(i);
        return Slot(i);
    }

    /// Slot `i`, for any `i` below the capacity; a slot whose memory was never made reads as `T{}`.
    const T& operator[](int i) const {
        CheckIndex(i);
        const auto u = static_cast<std::uint32_t>(i);
        const T* block = u < firstSize_ ? firstBlock_.get() : Page((u - firstSize_) >> PageShift);
        if (block == nullptr) {
            static const T unmade{};
            return unmade;
        }
        return u < firstSize_ ? block[u] : block[(u - firstSize_) & PageMask];
    }

    /// The number of slots; 0 for an array that was never made.
    [[nodiscard]] int capacity() const noexcept { return capacity_; }

    /// The number of elements, slots 0 to numberOfItems - 1. Holders lower it themselves, never raise it.
    int numberOfItems = 0;

  private:
    // Pages past the first block: the largest power of two of slots within 64 KiB (at least one).
    static constexpr int PageShift = std::bit_width(65536 / sizeof(T) + 1) - 1;
    static constexpr std::uint32_t PageMask = (std::uint32_t{1} << PageShift) - 1;

    void CheckIndex(int i) const {
        if (static_cast<std::uint32_t>(i) >= static_cast<std::uint32_t>(capacity_)) {
            detail::ThrowIndexOutOfRange(i, capacity_);
        }
    }

    [[nodiscard]] T* Page(std::uint32_t page) const noexcept {
        return page < pages_.size() ? pages_[page].get() : nullptr;
    }

    // Slot `i` (below the capacity), making its memory first when needed. The page table always
    // covers the capacity, so only the page itself may be missing.
    T& Slot(int i) {
        const auto u = static_cast<std::uint32_t>(i);
        if (u < firstSize_) {
            T* first = firstBlock_.get();
            if (first == nullptr) [[unlikely]] {
                first = MakeFirstBlock();
            }
            return first[u];
        }
        const std::uint32_t page = (u - firstSize_) >> PageShift;
        T* made = pages_[page].get();
        if (made == nullptr) [[unlikely]] {
            made = MakePage(page);
        }
        return made[(u - firstSize_) & PageMask];
    }

    // The slow paths stay out of line, so that the slot access inlines small.
    [[gnu::noinline, gnu::cold]] T* MakeFirstBlock() {
        firstBlock_ = std::make_unique<T[]>(firstSize_);
        return firstBlock_.get();
    }

    [[gnu::noinline, gnu::cold]] T* MakePage(std::uint32_t page) {
        pages_[page] = std::make_unique<T[]>(std::size_t{PageMask} + 1);
        return pages_[page].get();
    }

    [[gnu::noinline]] void Grow() {
        if (capacity_ > INT32_MAX / 2) {
            detail::ThrowCapacityOverflow();
        }
        capacity_ *= 2;
        const std::uint32_t pastFirst = static_cast<std::uint32_t>(capacity_) - firstSize_;
        pages_.resize((pastFirst + PageMask) >> PageShift);
    }

    int capacity_ = 0;
    std::uint32_t firstSize_ = 0;
    // Slots 0 to firstSize_ - 1; null until the array is first used.
    std::unique_ptr<T[]> firstBlock_;
    // Page k holds the slots from firstSize_ + (k << PageShift) on; null until one of them is used.
    // There is an entry for every page below the capacity.
    std::vector<std::unique_ptr<T[]>> pages_;
};

}  // namespace Zelto::Ecs
