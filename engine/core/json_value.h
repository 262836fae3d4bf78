#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Engine {

/// A JSON document whose objects keep their members in file (or insertion) order. Declared only: code
/// that builds or inspects one includes <nlohmann/json.hpp> itself.
using JsonValue = nlohmann::ordered_json;

}  // namespace Engine
