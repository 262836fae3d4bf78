#include "lib/utils/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace ZeltoLib::Utils {
namespace {

constexpr int LowestPlainExponent = -5;
constexpr int HighestPlainExponent = 14;

std::string Write(float value, std::chars_format format) {
    char buffer[64];
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof(buffer), value, format);
    return {buffer, written.ptr};
}

}  // namespace

std::string FloatText(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0.0f ? "Infinity" : "-Infinity";
    }
    std::string scientific = Write(value, std::chars_format::scientific);
    const std::size_t mark = scientific.find('e');
    const int exponent = std::atoi(scientific.c_str() + mark + 1);
    if (exponent >= LowestPlainExponent && exponent <= HighestPlainExponent) {
        return Write(value, std::chars_format::fixed);
    }
    scientific[mark] = 'E';
    return scientific;
}

}  // namespace ZeltoLib::Utils
