#pragma once

#include "base/assert.h"

#include <cstdint>

namespace Zelto::Ecs {

/// A growable bit mask over component-type indices: an entity's component mask, a filter's include and
/// exclude masks. Bit n lives in word n >> ByteSize at position n & BitSize. A new set has one clear
/// word; bits beyond the words read as clear; the words grow only in `SetBit` and never shrink.
/// Shared by reference: its holder owns it and others borrow it.
///
/// Up to `InlineWords` words live inside the set itself, so the common masks allocate nothing; a set
/// that grows past them keeps all its words on the heap.
class BitSet {
  public:
    /// The mask that takes the bit position within a word from a bit number.
    static constexpr int BitSize = 31;
    /// The shift that takes the word index from a bit number.
    static constexpr int ByteSize = 5;
    /// Words held without an allocation.
    static constexpr int InlineWords = 2;

    BitSet() noexcept : inlineWords_{} {}
    BitSet(BitSet&& other) noexcept;
    BitSet& operator=(BitSet&& other) noexcept;
    // One mask per holder: copying would silently unshare it.
    BitSet(const BitSet&) = delete;
    BitSet& operator=(const BitSet&) = delete;
    ~BitSet() {
        if (isSpilled()) {
            delete[] heapWords_;
        }
    }

    [[nodiscard]] bool IsSet(int index) const noexcept {
        const auto word = static_cast<std::uint32_t>(index >> ByteSize);
        return word < static_cast<std::uint32_t>(wordCount_) &&
               (words()[word] & (1U << (index & BitSize))) != 0;
    }

    /// Sets bit `index`, first growing the words to exactly what the bit needs.
    void SetBit(int index) {
        ZELTO_ASSERT(index >= 0, "bit numbers are component-type indices, never negative");
        const int word = index >> ByteSize;
        if (word >= wordCount_) [[unlikely]] {
            GrowTo(word + 1);
        }
        words()[word] |= 1U << (index & BitSize);
    }
    /// Clears bit `index`; a bit beyond the words is left alone (nothing grows).
    void ClearBit(int index) noexcept {
        const int word = index >> ByteSize;
        if (word >= 0 && word < wordCount_) {
            words()[word] &= ~(1U << (index & BitSize));
        }
    }
    /// Sets every bit of the words there are; the length stays.
    void SetAll() noexcept;
    /// Clears every word; the length stays.
    void ClearAll() noexcept {
        std::uint32_t* set = words();
        for (int i = 0; i < wordCount_; ++i) {
            set[i] = 0;
        }
    }

    /// Whether every set bit of this set is set in `other` (missing words count as clear). Raises
    /// `ArgumentNullError("other")` when `other` is null.
    [[nodiscard]] bool IsSubsetOf(const BitSet* other) const {
        if (other == nullptr) [[unlikely]] {
            ThrowNullOther();
        }
        const std::uint32_t* mine = words();
        const std::uint32_t* theirs = other->words();
        const int common = wordCount_ < other->wordCount_ ? wordCount_ : other->wordCount_;
        for (int i = 0; i < common; ++i) {
            if ((mine[i] & ~theirs[i]) != 0) {
                return false;
            }
        }
        for (int i = common; i < wordCount_; ++i) {
            if (mine[i] != 0) {
                return false;
            }
        }
        return true;
    }
    /// Whether some bit is set in both. Raises `ArgumentNullError("other")` when `other` is null.
    [[nodiscard]] bool AnyMatchingBits(const BitSet* other) const {
        if (other == nullptr) [[unlikely]] {
            ThrowNullOther();
        }
        const std::uint32_t* mine = words();
        const std::uint32_t* theirs = other->words();
        const int common = wordCount_ < other->wordCount_ ? wordCount_ : other->wordCount_;
        for (int i = 0; i < common; ++i) {
            if ((mine[i] & theirs[i]) != 0) {
                return true;
            }
        }
        return false;
    }

    /// Number of 32-bit words.
    [[nodiscard]] int wordCount() const noexcept { return wordCount_; }
    /// Whether the words live on the heap (the set grew past `InlineWords`).
    [[nodiscard]] bool isSpilled() const noexcept { return wordCount_ > InlineWords; }

  private:
    [[noreturn]] static void ThrowNullOther();
    // Grows the words to exactly `count`, the new ones clear.
    void GrowTo(int count);
    // Takes `other`'s words, leaving it a new one-word set. This set holds no heap words.
    void TakeFrom(BitSet& other) noexcept;

    [[nodiscard]] const std::uint32_t* words() const noexcept {
        return isSpilled() ? heapWords_ : inlineWords_;
    }
    [[nodiscard]] std::uint32_t* words() noexcept { return isSpilled() ? heapWords_ : inlineWords_; }

    int wordCount_ = 1;
    // Inline words past the count stay zero, so growing within them needs no clearing.
    union {
        std::uint32_t inlineWords_[InlineWords];
        std::uint32_t* heapWords_;
    };
};

}  // namespace Zelto::Ecs
