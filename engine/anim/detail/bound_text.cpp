/*
 * Turns a float into the shortest fixed-point text that reads back the same; 64 characters hold
 * any finite one.
 */
#include "engine/anim/detail/bound_text.h"

#include <array>
#include <charconv>

namespace Engine::detail {

std::string BoundText(float bound) {
    std::array<char, 64> text{};
    const std::to_chars_result written =
        std::to_chars(text.data(), text.data() + text.size(), bound, std::chars_format::fixed);
    return std::string(text.data(), written.ptr);
}

}  // namespace Engine::detail
