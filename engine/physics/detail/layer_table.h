#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::detail {

/// The layer names and the collision matrix: the physics settings file's content.
struct LayerTable {
    static constexpr int LayerCount = 32;

    /// Empty for an unnamed layer.
    std::array<std::string, LayerCount> names;
    /// Bit b of row a: layers a and b collide. Kept symmetric.
    std::array<std::uint32_t, LayerCount> collides;

    /// Layer 0 named "Default", every pair colliding.
    LayerTable();

    [[nodiscard]] int NameToLayer(std::string_view name) const noexcept;
    [[nodiscard]] bool Collide(int a, int b) const noexcept {
        return a >= 0 && a < LayerCount && b >= 0 && b < LayerCount && (collides[a] >> b & 1U) != 0;
    }
    /// Does nothing for a layer outside 0 to 31.
    void SetCollide(int a, int b, bool collide) noexcept;
};

}  // namespace Engine::detail
