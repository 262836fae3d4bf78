#include "ecs/world/bit_set.h"

#include "ecs/errors.h"

#include <algorithm>

namespace Zelto::Ecs {

BitSet::BitSet(BitSet&& other) noexcept : inlineWords_{} {
    TakeFrom(other);
}

BitSet& BitSet::operator=(BitSet&& other) noexcept {
    if (this != &other) {
        if (isSpilled()) {
            delete[] heapWords_;
        }
        TakeFrom(other);
    }
    return *this;
}

void BitSet::TakeFrom(BitSet& other) noexcept {
    wordCount_ = other.wordCount_;
    if (other.isSpilled()) {
        heapWords_ = other.heapWords_;
    } else {
        for (int i = 0; i < InlineWords; ++i) {
            inlineWords_[i] = other.inlineWords_[i];
        }
    }
    other.wordCount_ = 1;
    for (std::uint32_t& word : other.inlineWords_) {
        word = 0;
    }
}

void BitSet::GrowTo(int count) {
    if (count > InlineWords) {
        auto* grown = new std::uint32_t[static_cast<std::size_t>(count)]();
        std::copy_n(words(), wordCount_, grown);
        if (isSpilled()) {
            delete[] heapWords_;
        }
        heapWords_ = grown;
    }
    wordCount_ = count;
}

void BitSet::ClearBit(int index) noexcept {
    const int word = index >> ByteSize;
    if (word >= 0 && word < wordCount_) {
        words()[word] &= ~(1U << (index & BitSize));
    }
}

void BitSet::SetAll() noexcept {
    std::fill_n(words(), wordCount_, ~0U);
}

bool BitSet::IsSubsetOf(const BitSet* other) const {
    if (other == nullptr) {
        throw ArgumentNullError("other");
    }
    const std::uint32_t* mine = words();
    const std::uint32_t* theirs = other->words();
    const int common = std::min(wordCount_, other->wordCount_);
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

bool BitSet::AnyMatchingBits(const BitSet* other) const {
    if (other == nullptr) {
        throw ArgumentNullError("other");
    }
    const std::uint32_t* mine = words();
    const std::uint32_t* theirs = other->words();
    const int common = std::min(wordCount_, other->wordCount_);
    for (int i = 0; i < common; ++i) {
        if ((mine[i] & theirs[i]) != 0) {
            return true;
        }
    }
    return false;
}

}  // namespace Zelto::Ecs
