#pragma once

#include "engine/math/color.h"

namespace ZeltoLib {

/// Helpers on colours.
class ColorExtensions {
  public:
    ColorExtensions() = delete;

    /// `c` with its red, green and blue and the new alpha.
    static constexpr Engine::Color ZelChangeAlpha(Engine::Color c, float newAlpha) noexcept {
        return {c.r, c.g, c.b, newAlpha};
    }
};

}  // namespace ZeltoLib
