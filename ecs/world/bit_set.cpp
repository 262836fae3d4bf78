#include "ecs/world/bit_set.h"

#include "ecs/errors.h"

#include <algorithm>
#include <cstddef>

namespace Zelto::Ecs {

std::uint32_t* BitSet::GrowTo(int count) {
    // Grows only past the inline word: a one-word set never calls this.
    auto* block = new std::uint32_t[static_cast<std::size_t>(count) + 1]();
    block[0] = static_cast<std::uint32_t>(count);
    std::copy_n(words(), wordCount(), block + 1);
    Release();
    std::memcpy(cells_, &block, sizeof block);
    return block + 1;
}

void BitSet::SetAll() noexcept {
    std::fill_n(words(), wordCount(), ~0U);
}

void BitSet::ThrowNullOther() {
    throw ArgumentNullError("other");
}

}  // namespace Zelto::Ecs
