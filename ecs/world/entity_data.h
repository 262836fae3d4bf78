#pragma once

#include "ecs/storage/small_dynamic_array.h"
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

/// The world's record of one entity slot. Its lists and mask are made with the slot and serve every
/// later entity of the slot: destruction empties them, never replaces them. The lists report the
/// capacity of a dynamic array of `ComponentBufferSize` slots, but a record pays only for what its
/// entities used: the first few components, filters and the first mask word live in the record, and
/// only a longer list spills to the heap, once per slot. Move-only, reached by reference in the
/// world's table, where each record fills exactly one cache line, so that reading an entity's
/// components costs one line.
struct alignas(64) EntityData {
    /// Initial capacity of the component list and the filter list.
    static constexpr int ComponentBufferSize = 64;
    /// Components held without an allocation.
    static constexpr int InlineComponents = 3;
    /// Filters held without an allocation.
    static constexpr int InlineFilters = 2;

    /// The slot's own index; equals its position in the table.
    std::int32_t idx = 0;
    /// 0 at first use, one more after each destruction.
    std::int32_t generationId = 0;
    /// One entry per component held, in the order of adding as changed by swap-removal.
    SmallDynamicArray<ComponentIdx, InlineComponents, ComponentBufferSize> components;
    /// The `filterIdx` of every filter that counts the entity as a member.
    SmallDynamicArray<int, InlineFilters, ComponentBufferSize> filterIdxList;
    /// Bit k set exactly when the entity holds the component type of index k.
    BitSet componentMask;

    /// Whether `filterIdx` stands in the filter list.
    [[nodiscard]] bool HoldsFilter(int filterIdx) const noexcept {
        for (const int held : filterIdxList) {
            if (held == filterIdx) {
                return true;
            }
        }
        return false;
    }

    /// The pool slot of the component of type index `poolIdx`, or -1 when the entity holds none.
    [[nodiscard]] int SlotOf(int poolIdx) const noexcept {
        for (const ComponentIdx& component : components) {
            if (component.poolIdx == poolIdx) {
                return component.idx;
            }
        }
        return -1;
    }

    /// "Entity " + idx + ", " + generationId, like the handle.
    [[nodiscard]] std::string ToString() const;
};
static_assert(sizeof(EntityData) == 64, "a record is one cache line");

}  // namespace Zelto::Ecs
