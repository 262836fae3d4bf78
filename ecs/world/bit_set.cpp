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

void BitSet::SetAll() noexcept {
    std::fill_n(words(), wordCount_, ~0U);
}

void BitSet::ThrowNullOther() {
    throw ArgumentNullError("other");
}

}  // namespace Zelto::Ecs
