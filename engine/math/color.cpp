/*
 * Blends two colours after limiting the factor to [0, 1].
 */
#include "engine/math/color.h"

#include "engine/math/mathf.h"

namespace Engine {

Color Color::Lerp(Color a, Color b, float t) noexcept {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

}  // namespace Engine
