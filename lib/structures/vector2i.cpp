/*
 * Holds the out-of-line arithmetic of Vector2i: integer steps wrap through the detail helpers,
 * while Lerp works in float and returns to integers through TruncateToInt32.
 */
#include "lib/structures/vector2i.h"

#include "engine/math/mathf.h"

#include <cmath>

namespace ZeltoLib::DataStructures {

float Vector2i::Magnitude() const noexcept {
    // The sum can wrap negative: (50000, 0) gives 2500000000, which becomes -1794967296, and its
    // root is NaN.
    const std::int32_t sum = detail::WrapAdd(detail::WrapMultiply(x, x), detail::WrapMultiply(y, y));
    return std::sqrt(static_cast<float>(sum));
}

std::int32_t Vector2i::GetHashCode() const noexcept {
    return detail::WrapMultiply(x, 397) ^ y;
}

std::string Vector2i::ToString() const {
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "(" + std::string.
    std::string text = "(";
    text += std::to_string(x);
    text += ',';
    text += std::to_string(y);
    text += ')';
    return text;
}

Vector2i Vector2i::Lerp(Vector2i v1, Vector2i v2, float t) noexcept {
    const float clamped = Engine::Mathf::Clamp01(t);
    const auto component = [clamped](std::int32_t a, std::int32_t b) {
        const auto start = static_cast<float>(a);
        // Truncation pulls toward zero, not down: from 0 to -5 at 0.5 is -2.5, stored as -2.
        return detail::TruncateToInt32(start + (static_cast<float>(b) - start) * clamped);
    };
    return {component(v1.x, v2.x), component(v1.y, v2.y)};
}

namespace detail {

std::int32_t TruncateToInt32(float value) noexcept {
    return Engine::Mathf::TruncateToInt(value);
}

}  // namespace detail

}  // namespace ZeltoLib::DataStructures
