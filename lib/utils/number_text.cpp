/*
 * Turns a float or double into text by rearranging the characters of its scientific form, with no
 * arithmetic on the value. Both public functions share one template, which deals with NaN and the
 * infinities, reads the exponent out of the text, and then keeps the scientific form or lays the
 * digits out plainly.
 */
#include "lib/utils/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace ZeltoLib::Utils {
namespace {

constexpr int LowestPlainExponent = -5;
constexpr int HighestPlainExponent = 14;

/// The shortest scientific form, "-1.25e+03".
template <class Number>
std::string Scientific(Number value) {
    char buffer[64];
    // With no precision given, to_chars writes the fewest digits that read back to the same value
    // of this type, so a float must not be widened to double first: 0.1f would become
    // 0.10000000149011612.
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
    return {buffer, written.ptr};
}

/// The same digits in plain notation: "1.25e+03" -> "1250", "1.5e-02" -> "0.015".
std::string Plain(bool negative, const std::string& digits, int exponent) {
    std::string text = negative ? "-" : "";
    if (exponent < 0) {
        return text + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    // For "125" and exponent 3, four integer digits are needed, so one zero is appended: "1250".
    // With exponent 1 the point goes inside: "12.5".
    if (digits.size() <= integerDigits) {
        return text + digits + std::string(integerDigits - digits.size(), '0');
    }
    return text + digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
}

/// FloatText and DoubleText: the same rule for either width.
template <class Number>
std::string ShortestText(Number value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    std::string scientific = Scientific(value);
    const std::size_t mark = scientific.find('e');
    // atoi takes the sign and leading zeros, so "+03" gives 3.
    const int exponent = std::atoi(scientific.c_str() + mark + 1);
    if (exponent < LowestPlainExponent || exponent > HighestPlainExponent) {
        scientific[mark] = 'E';
        return scientific;
    }
    const bool negative = scientific.front() == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < mark; ++i) {
        if (scientific[i] != '.') {
            digits += scientific[i];
        }
    }
    return Plain(negative, digits, exponent);
}

}  // namespace

std::string FloatText(float value) {
    return ShortestText(value);
}

std::string DoubleText(double value) {
    return ShortestText(value);
}

}  // namespace ZeltoLib::Utils
