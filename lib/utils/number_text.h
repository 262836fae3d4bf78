#pragma once

#include <string>

namespace ZeltoLib::Utils {

/// The default text form of a float, as the game shows numbers: the shortest decimal that reads back
/// to the same float, in plain notation for decimal exponents from -5 to 14 ("0.5", "2", "100000") and
/// in scientific notation beyond ("1E-06", "1E+15"); "NaN", "Infinity" and "-Infinity".
[[nodiscard]] std::string FloatText(float value);
/// The same rule for a double: the shortest decimal that reads back to the same double.
[[nodiscard]] std::string DoubleText(double value);

}  // namespace ZeltoLib::Utils
