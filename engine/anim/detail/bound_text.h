#pragma once

#include <string>

namespace Engine::detail {

/// A bound of a clip or controller value as messages state it, never in exponent form: "0.001",
/// "100000".
[[nodiscard]] std::string BoundText(float bound);

}  // namespace Engine::detail
