#pragma once

#include "base/assert.h"
#include "engine/math/vector3.h"

#include <cstddef>
#include <vector>

namespace Zelto::Tween::detail {

/// The keys of a shake: `current` first and last, and `drawKey()` for each of the nSamples - 2 keys
/// between, drawn in order.
template <class DrawKey>
std::vector<Engine::Vector3> ShakeKeys(Engine::Vector3 current, int nSamples, DrawKey drawKey) {
    ZELTO_ASSERT(nSamples >= 1, "a shake needs at least one sample");
    std::vector<Engine::Vector3> keys(static_cast<std::size_t>(nSamples));
    keys.front() = current;
    for (std::size_t i = 1; i + 1 < keys.size(); ++i) {
        keys[i] = drawKey();
    }
    keys.back() = current;
    return keys;
}

}  // namespace Zelto::Tween::detail
