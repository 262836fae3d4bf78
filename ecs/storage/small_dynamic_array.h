#pragma once

#include "ecs/storage/dynamic_array.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Zelto::Ecs {

/// A dynamic array that reports, checks and grows exactly as `DynamicArray<T>(InitialCapacity)` does,
/// for the lists every entity record holds: its first `InlineSize` slots live inside the holder, so a
/// list that stays that short allocates nothing. A longer list spills all its slots to one heap block,
/// which grows by doubling as the list uses more; the block is kept when the count drops again.
///
/// A spilled list keeps the block's address in the bytes of its inline slots, so the list is no wider
/// than its slots and counts and packs at the alignment of `T`. Those bytes start eight bytes into the
/// list: a holder that places the list on an eight-byte boundary keeps the address where leak
/// checkers look for it.
///
/// Unlike `DynamicArray`, slots move when the list spills or its block grows: hold no reference into it
/// across an `Add` or an indexer access past the slots used so far. Every slot below the capacity holds
/// a valid `T` (a slot never written reads as `T{}`; a slot past the count keeps its last contents).
template <class T, int InlineSize, int InitialCapacity>
class SmallDynamicArray
    : public detail::ArrayOperations<SmallDynamicArray<T, InlineSize, InitialCapacity>, T> {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "the slots are copied bytewise when the list spills");
    static_assert(InlineSize >= 1 && InlineSize < InitialCapacity &&
                      std::has_single_bit(unsigned{InitialCapacity}),
                  "the inline slots are fewer than the initial capacity, a power of two");
    static_assert(sizeof(T) * InlineSize >= sizeof(T*), "the inline slots hold a heap block's address");

  public:
    SmallDynamicArray() noexcept : inline_{} {}
    SmallDynamicArray(SmallDynamicArray&& other) noexcept : inline_{} { TakeFrom(other); }
    SmallDynamicArray& operator=(SmallDynamicArray&& other) noexcept {
        if (this != &other) {
            Release();
            TakeFrom(other);
        }
        return *this;
    }
    SmallDynamicArray(const SmallDynamicArray&) = delete;
    SmallDynamicArray& operator=(const SmallDynamicArray&) = delete;
    ~SmallDynamicArray() { Release(); }

    /// Counts and returns the slot at the old count, unchanged; the capacity doubles when full.
    T& Add() {
        T* slots = numberOfItems < made_ ? items() : MakeSlots(made_ * 2);
        return slots[numberOfItems++];
    }

    /// Slot `i`, for any `i` below the capacity.
    T& operator[](int i) {
        CheckIndex(i);
        T* slots = i < made_ ? items() : MakeSlots(i + 1);
        return slots[i];
    }

    /// Slot `i`, for any `i` below the capacity; a slot not made yet reads as `T{}`.
    const T& operator[](int i) const {
        CheckIndex(i);
        static constexpr T Zero{};
        return i < made_ ? items()[i] : Zero;
    }

    /// The capacity a `DynamicArray` of the same history would have.
    [[nodiscard]] int capacity() const noexcept { return made_ > InitialCapacity ? made_ : InitialCapacity; }
    /// Whether the slots live on the heap.
    [[nodiscard]] bool isSpilled() const noexcept { return made_ > InlineSize; }

    /// The elements, slots 0 to numberOfItems - 1, for walks that need no index check.
    [[nodiscard]] const T* begin() const noexcept { return items(); }
    [[nodiscard]] const T* end() const noexcept { return items() + numberOfItems; }
    /// The slots made, for holders that stay below the count; valid until the next `Add` or access
    /// past them.
    [[nodiscard]] T* data() noexcept { return items(); }

    /// The number of elements. Holders lower it themselves, never raise it.
    int numberOfItems = 0;

  private:
    [[nodiscard]] T* Spill() const noexcept {
        T* block = nullptr;
        std::memcpy(&block, inline_, sizeof block);
        return block;
    }
    void SetSpill(T* block) noexcept { std::memcpy(inline_, &block, sizeof block); }
    [[nodiscard]] const T* items() const noexcept { return isSpilled() ? Spill() : inline_; }
    [[nodiscard]] T* items() noexcept { return isSpilled() ? Spill() : inline_; }

    void CheckIndex(int i) const {
        if (static_cast<std::uint32_t>(i) >= static_cast<std::uint32_t>(capacity())) {
            detail::ThrowIndexOutOfRange(i, capacity());
        }
    }

    // Makes room for at least `needed` slots: a power of two, so that once past the initial capacity
    // the slots made are exactly the capacity. Returns the heap block.
    [[gnu::noinline]] T* MakeSlots(int needed) {
        if (needed > INT32_MAX / 2) {
            detail::ThrowCapacityOverflow();
        }
        const int count = static_cast<int>(std::bit_ceil(static_cast<std::uint32_t>(needed)));
        T* grown = new T[static_cast<std::size_t>(count)]();
        std::copy_n(items(), made_, grown);
        Release();
        SetSpill(grown);
        made_ = count;
        return grown;
    }

    void Release() noexcept {
        if (isSpilled()) {
            delete[] Spill();
        }
    }

    // Takes `other`'s slots, leaving it empty and inline. This list holds no heap block.
    void TakeFrom(SmallDynamicArray& other) noexcept {
        numberOfItems = other.numberOfItems;
        made_ = other.made_;
        std::memcpy(inline_, other.inline_, sizeof inline_);
        other.numberOfItems = 0;
        other.made_ = InlineSize;
        for (int i = 0; i < InlineSize; ++i) {
            other.inline_[i] = T{};
        }
    }

    // Slots that exist: the inline ones, or the heap block's.
    int made_ = InlineSize;
    // The slots, or, once spilled, the bytes of the heap block's address.
    T inline_[InlineSize];
};

}  // namespace Zelto::Ecs
