#include "ecs/world/bit_set.h"

#include "base/assert.h"
#include "ecs/errors.h"

#include <algorithm>

namespace Zelto::Ecs {

void BitSet::SetBit(int index) {
    ZELTO_ASSERT(index >= 0, "bit numbers are component-type indices, never negative");
    const auto word = static_cast<std::size_t>(index >> ByteSize);
    if (word >= bits.size()) {
        bits.resize(word + 1, 0U);
    }
    bits[word] |= 1U << (index & BitSize);
}

void BitSet::ClearBit(int index) noexcept {
    const auto word = static_cast<std::size_t>(index >> ByteSize);
    if (word < bits.size()) {
        bits[word] &= ~(1U << (index & BitSize));
    }
}

void BitSet::SetAll() noexcept {
    std::fill(bits.begin(), bits.end(), ~0U);
}

void BitSet::ClearAll() noexcept {
    std::fill(bits.begin(), bits.end(), 0U);
}

bool BitSet::IsSubsetOf(const BitSet* other) const {
    if (other == nullptr) {
        throw ArgumentNullError("other");
    }
    const std::size_t common = std::min(bits.size(), other->bits.size());
    for (std::size_t i = 0; i < common; ++i) {
        if ((bits[i] & ~other->bits[i]) != 0) {
            return false;
        }
    }
    for (std::size_t i = common; i < bits.size(); ++i) {
        if (bits[i] != 0) {
            return false;
        }
    }
    return true;
}

bool BitSet::AnyMatchingBits(const BitSet* other) const {
    if (other == nullptr) {
        throw ArgumentNullError("other");
    }
    const std::size_t common = std::min(bits.size(), other->bits.size());
    for (std::size_t i = 0; i < common; ++i) {
        if ((bits[i] & other->bits[i]) != 0) {
            return true;
        }
    }
    return false;
}

}  // namespace Zelto::Ecs
