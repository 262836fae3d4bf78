#pragma once

#include "ecs/storage/component_kinds.h"

#include <cstdint>

namespace Zelto::Ecs {

/// The process-wide source of component-type indices.
struct ComponentPoolIdxCounter {
    /// The index the next newly used component type receives. Never reset: indices stay unique for
    /// the life of the process, shared by every world.
    static inline std::int32_t componentCounter = 0;
};

/// The component-type index of `T`: the key of a world's pool table and `T`'s bit in component masks.
/// The first read in the process assigns the next number, so numbers count from 0 in order of first
/// use. (A function-local static, not a static data member: those may be initialised before `main`
/// in an unspecified order, which would break "in order of first use".)
template <Component T>
struct ComponentPoolIdx {
    static std::int32_t PoolIdx() noexcept {
        static const std::int32_t idx = ComponentPoolIdxCounter::componentCounter++;
        return idx;
    }
};

}  // namespace Zelto::Ecs
