/*
 * Raises the index and capacity errors for both array templates, so their headers need no error
 * types.
 */
#include "ecs/storage/dynamic_array.h"

#include "ecs/errors.h"

#include <stdexcept>

namespace Zelto::Ecs::detail {

void ThrowIndexOutOfRange(int index, int capacity) {
    throw IndexOutOfRangeError(index, capacity);
}

void ThrowCapacityOverflow() {
    throw std::length_error("dynamic array capacity would exceed 2^31 - 1");
}

}  // namespace Zelto::Ecs::detail
