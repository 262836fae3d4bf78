/*
 * Swaps a source pointer for its recorded copy, passing unrecorded pointers through unchanged.
 */
#include "engine/core/copy_map.h"

namespace Engine {

Object* CopyMap::Map(Object* source) const noexcept {
    const auto found = copies_.find(source);
    return found == copies_.end() ? source : found->second;
}

}  // namespace Engine
