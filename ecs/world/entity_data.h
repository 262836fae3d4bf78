#pragma once

#include "ecs/storage/small_dynamic_array.h"
#include "ecs/world/bit_set.h"

#include <cstdint>

namespace Zelto::Ecs {

/// One component an entity holds, named by its component-type index. Its slot is kept by the type's
/// pool (`IComponentPool::SlotOfEntity`), so that finding a component reads only that type's table.
struct ComponentIdx {
    /// The component-type index.
    std::int32_t poolIdx;
};

/// The world's record of one entity slot; the slot's index is its position in the world's table. Its
/// list and mask are made with the slot and serve every later entity of the slot: destruction empties
/// them, never replaces them. The list reports the capacity of a dynamic array of
/// `ComponentBufferSize` slots, but a record pays only for what its entities used: the first few
/// components and the first mask word live in the record, and only a longer list spills to the heap,
/// once per slot. Records are packed two to a cache line; the filter lists, needed only when
/// membership changes, live beside them in the world.
struct alignas(32) EntityData {
    /// Initial capacity of the component list and the filter list.
    static constexpr int ComponentBufferSize = 64;
    /// Components held without an allocation.
    static constexpr int InlineComponents = 3;

    /// One entry per component held, in the order of adding as changed by swap-removal. First, so that
    /// the address of a spilled list lies on an eight-byte boundary, where leak checkers look for it.
    SmallDynamicArray<ComponentIdx, InlineComponents, ComponentBufferSize> components;
    /// 0 at first use, one more after each destruction.
    std::int32_t generationId = 0;
    /// Bit k set exactly when the entity holds the component type of index k.
    BitSet componentMask;
};
static_assert(sizeof(EntityData) == 32, "two records share a cache line");

/// The filters that count one entity slot's entity as a member: the `filterIdx` of each. Made with
/// the slot's first membership and kept for every later entity of the slot; the first six live in
/// the list itself, so that an entity watched by a handful of filters reaches them without a second
/// load, and a list takes 32 bytes.
using FilterIdxList = SmallDynamicArray<int, 6, EntityData::ComponentBufferSize>;
static_assert(sizeof(FilterIdxList) == 32, "two filter lists share a cache line");

}  // namespace Zelto::Ecs
