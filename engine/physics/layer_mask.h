#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace Engine {

/// A set of physics layers, one bit per layer (bit n is layer n, 0 to 31), as the queries take it.
class LayerMask {
  public:
    /// No layer.
    constexpr LayerMask() noexcept = default;
    constexpr explicit LayerMask(std::uint32_t value) noexcept : value_(value) {}

    /// Every layer: the queries' default.
    [[nodiscard]] static constexpr LayerMask Everything() noexcept { return LayerMask(~std::uint32_t{0}); }
    /// The one layer `layer`; no layer for a number outside 0 to 31 (a -1 from NameToLayer).
    [[nodiscard]] static constexpr LayerMask Of(int layer) noexcept {
        return layer >= 0 && layer < 32 ? LayerMask(std::uint32_t{1} << layer) : LayerMask();
    }
    /// The layers with these names (Physics::NameToLayer); names no layer has add nothing.
    [[nodiscard]] static LayerMask GetMask(std::initializer_list<std::string_view> names);

    [[nodiscard]] constexpr std::uint32_t value() const noexcept { return value_; }
    [[nodiscard]] constexpr bool Contains(int layer) const noexcept {
        return (value_ & Of(layer).value_) != 0;
    }

    friend constexpr LayerMask operator|(LayerMask a, LayerMask b) noexcept {
        return LayerMask(a.value_ | b.value_);
    }
    friend constexpr bool operator==(LayerMask, LayerMask) noexcept = default;

  private:
    std::uint32_t value_ = 0;
};

}  // namespace Engine
