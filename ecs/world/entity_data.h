#pragma once

#include "ecs/storage/dynamic_array.h"
#include "ecs/world/bit_set.h"

#include <cstdint>
#include <string>

namespace Zelto::Ecs {

/// Where one component lives: its type and its slot in that type's pool.
struct ComponentIdx {
    /// The component-type index.
    std::int32_t poolIdx;
    /// The slot in that type's pool (0 for a tag type).
    std::int32_t idx;
};

/// The world's record of one entity slot. Its lists and mask are made once, when the slot is first
/// used, and serve every later entity of the slot: destruction empties them, never replaces them.
/// Move-only, reached by reference in the world's table.
struct EntityData {
    /// Initial capacity of the component list and the filter list.
    static constexpr int ComponentBufferSize = 64;

    /// The slot's own index; equals its position in the table.
    std::int32_t idx = 0;
    /// 0 at first use, one more after each destruction.
    std::int32_t generationId = 0;
    /// One entry per component held, in the order of adding as changed by swap-removal.
    DynamicArray<ComponentIdx> components;
    /// The `filterIdx` of every filter that counts the entity as a member.
    DynamicArray<int> filterIdxList;
    /// Bit k set exactly when the entity holds the component type of index k.
    BitSet componentMask;

    /// Whether `filterIdx` stands in the filter list.
    [[nodiscard]] bool HoldsFilter(int filterIdx) const {
        for (int n = 0; n < filterIdxList.numberOfItems; ++n) {
            if (filterIdxList[n] == filterIdx) {
                return true;
            }
        }
        return false;
    }

    /// "Entity " + idx + ", " + generationId, like the handle.
    [[nodiscard]] std::string ToString() const;
};

}  // namespace Zelto::Ecs
