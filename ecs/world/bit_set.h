#pragma once

#include <cstdint>
#include <vector>

namespace Zelto::Ecs {

/// A growable bit mask over component-type indices: an entity's component mask, a filter's include and
/// exclude masks. Bit n lives in word n >> ByteSize at position n & BitSize. A new set has one clear
/// word; bits beyond the words read as clear; the words grow only in `SetBit` and never shrink.
/// Shared by reference: its holder owns it and others borrow it.
class BitSet {
  public:
    /// The mask that takes the bit position within a word from a bit number.
    static constexpr int BitSize = 31;
    /// The shift that takes the word index from a bit number.
    static constexpr int ByteSize = 5;

    BitSet() : bits(1, 0U) {}
    BitSet(BitSet&&) noexcept = default;
    BitSet& operator=(BitSet&&) noexcept = default;
    // One mask per holder: copying would silently unshare it.
    BitSet(const BitSet&) = delete;
    BitSet& operator=(const BitSet&) = delete;
    ~BitSet() = default;

    [[nodiscard]] bool IsSet(int index) const noexcept {
        const auto word = static_cast<std::size_t>(index >> ByteSize);
        return word < bits.size() && (bits[word] & (1U << (index & BitSize))) != 0;
    }

    /// Sets bit `index`, first growing the words to exactly what the bit needs.
    void SetBit(int index);
    /// Clears bit `index`; a bit beyond the words is left alone (nothing grows).
    void ClearBit(int index) noexcept;
    /// Sets every bit of the words there are; the length stays.
    void SetAll() noexcept;
    /// Clears every word; the length stays.
    void ClearAll() noexcept;

    /// Whether every set bit of this set is set in `other` (missing words count as clear). Raises
    /// `ArgumentNullError("other")` when `other` is null.
    [[nodiscard]] bool IsSubsetOf(const BitSet* other) const;
    /// Whether some bit is set in both. Raises `ArgumentNullError("other")` when `other` is null.
    [[nodiscard]] bool AnyMatchingBits(const BitSet* other) const;

    /// Number of 32-bit words.
    [[nodiscard]] int WordCount() const noexcept { return static_cast<int>(bits.size()); }

  private:
    std::vector<std::uint32_t> bits;
};

}  // namespace Zelto::Ecs
