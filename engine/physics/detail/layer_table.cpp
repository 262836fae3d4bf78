/*
 * Finds layers by name and edits a symmetric 32 by 32 bit matrix of the layer pairs that collide.
 */
#include "engine/physics/detail/layer_table.h"

namespace Engine::detail {

LayerTable::LayerTable() {
    names[0] = "Default";
    collides.fill(~std::uint32_t{0});
}

int LayerTable::NameToLayer(std::string_view name) const noexcept {
    // Without this, an empty name would match the first unnamed layer.
    if (name.empty()) {
        return -1;
    }
    for (int layer = 0; layer < LayerCount; ++layer) {
        if (names[layer] == name) {
            return layer;
        }
    }
    return -1;
}

void LayerTable::SetCollide(int a, int b, bool collide) noexcept {
    if (a < 0 || a >= LayerCount || b < 0 || b >= LayerCount) {
        return;  // no such layer (and a shift past the word)
    }
    const std::uint32_t bitA = std::uint32_t{1} << a;
    const std::uint32_t bitB = std::uint32_t{1} << b;
    if (collide) {
        collides[a] |= bitB;
        collides[b] |= bitA;
    } else {
        // SetCollide(2, 5, false) clears bit 5 in row 2 and bit 2 in row 5.
        collides[a] &= ~bitB;
        collides[b] &= ~bitA;
    }
}

}  // namespace Engine::detail
