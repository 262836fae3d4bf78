#pragma once

#include "base/assert.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace Zelto::Ecs {

/// A growable bit mask over component-type indices: an entity's component mask, a filter's include and
/// exclude masks. Bit n lives in word n >> ByteSize at position n & BitSize. A new set has one clear
/// word; bits beyond the words read as clear; the words grow only in `SetBit` and never shrink.
/// Shared by reference: its holder owns it and others borrow it.
///
/// The set takes eight bytes, so that an entity record fits one cache line: a one-word set keeps its
/// word inline, beside a tag; a longer one keeps its length and words in one heap block and holds its
/// address in the same eight bytes.
class BitSet {
  public:
    /// The mask that takes the bit position within a word from a bit number.
    static constexpr int BitSize = 31;
    /// The shift that takes the word index from a bit number.
    static constexpr int ByteSize = 5;

    BitSet() noexcept : cells_{InlineTag, 0} {}
    BitSet(BitSet&& other) noexcept : cells_{InlineTag, 0} { TakeFrom(other); }
    BitSet& operator=(BitSet&& other) noexcept {
        if (this != &other) {
            Release();
            TakeFrom(other);
        }
        return *this;
    }
    // One mask per holder: copying would silently unshare it.
    BitSet(const BitSet&) = delete;
    BitSet& operator=(const BitSet&) = delete;
    ~BitSet() { Release(); }

    [[nodiscard]] bool IsSet(int index) const noexcept {
        const auto word = static_cast<std::uint32_t>(index >> ByteSize);
        return word < static_cast<std::uint32_t>(wordCount()) &&
               (words()[word] & (1U << (index & BitSize))) != 0;
    }

    /// Sets bit `index`, first growing the words to exactly what the bit needs.
    void SetBit(int index) {
        ZELTO_ASSERT(index >= 0, "bit numbers are component-type indices, never negative");
        const int word = index >> ByteSize;
        std::uint32_t* set = word < wordCount() ? words() : GrowTo(word + 1);
        set[word] |= 1U << (index & BitSize);
    }
    /// Clears bit `index`; a bit beyond the words is left alone (nothing grows).
    void ClearBit(int index) noexcept {
        const int word = index >> ByteSize;
        if (word >= 0 && word < wordCount()) {
            words()[word] &= ~(1U << (index & BitSize));
        }
    }
    /// Sets every bit of the words there are; the length stays.
    void SetAll() noexcept;
    /// Clears every word; the length stays.
    void ClearAll() noexcept {
        std::uint32_t* set = words();
        const int count = wordCount();
        for (int i = 0; i < count; ++i) {
            set[i] = 0;
        }
    }

    /// Whether every set bit of this set is set in `other` (missing words count as clear). Raises
    /// `ArgumentNullError("other")` when `other` is null.
    [[nodiscard]] bool IsSubsetOf(const BitSet* other) const {
        if (other == nullptr) [[unlikely]] {
            ThrowNullOther();
        }
        if (!isSpilled() && !other->isSpilled()) {
            return (cells_[1] & ~other->cells_[1]) == 0;
        }
        const std::uint32_t* mine = words();
        const std::uint32_t* theirs = other->words();
        const int count = wordCount();
        const int otherCount = other->wordCount();
        const int common = count < otherCount ? count : otherCount;
        for (int i = 0; i < common; ++i) {
            if ((mine[i] & ~theirs[i]) != 0) {
                return false;
            }
        }
        for (int i = common; i < count; ++i) {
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
        if (!isSpilled() && !other->isSpilled()) {
            return (cells_[1] & other->cells_[1]) != 0;
        }
        const std::uint32_t* mine = words();
        const std::uint32_t* theirs = other->words();
        const int count = wordCount();
        const int otherCount = other->wordCount();
        const int common = count < otherCount ? count : otherCount;
        for (int i = 0; i < common; ++i) {
            if ((mine[i] & theirs[i]) != 0) {
                return true;
            }
        }
        return false;
    }

    /// Number of 32-bit words.
    [[nodiscard]] int wordCount() const noexcept {
        return isSpilled() ? static_cast<int>(HeapBlock()[0]) : 1;
    }
    /// Whether the words live on the heap (the set grew past one word).
    [[nodiscard]] bool isSpilled() const noexcept { return (cells_[0] & InlineTag) == 0; }

  private:
    // The first cell of an inline set. A heap block is aligned to at least four bytes, so the first
    // cell of a held address never has this bit.
    static constexpr std::uint32_t InlineTag = 1;

    [[noreturn]] static void ThrowNullOther();
    // Grows the words to exactly `count`, the new ones clear; returns them.
    [[gnu::noinline]] std::uint32_t* GrowTo(int count);
    // Takes `other`'s words, leaving it a new one-word set. This set holds no heap block.
    void TakeFrom(BitSet& other) noexcept {
        cells_[0] = other.cells_[0];
        cells_[1] = other.cells_[1];
        other.cells_[0] = InlineTag;
        other.cells_[1] = 0;
    }
    void Release() noexcept {
        if (isSpilled()) {
            delete[] HeapBlock();
        }
    }

    // The heap block: its length in words, then the words.
    [[nodiscard]] std::uint32_t* HeapBlock() const noexcept {
        std::uint32_t* block = nullptr;
        std::memcpy(&block, cells_, sizeof block);
        return block;
    }
    [[nodiscard]] const std::uint32_t* words() const noexcept {
        return isSpilled() ? HeapBlock() + 1 : &cells_[1];
    }
    [[nodiscard]] std::uint32_t* words() noexcept { return isSpilled() ? HeapBlock() + 1 : &cells_[1]; }

    // Inline: the tag, then the one word. Spilled: the bytes of the heap block's address.
    std::uint32_t cells_[2];
    static_assert(sizeof(std::uint32_t*) == sizeof(std::uint32_t[2]), "an address fills the two cells");
    static_assert(std::endian::native == std::endian::little, "the first cell holds an address's low bits");
};

}  // namespace Zelto::Ecs
