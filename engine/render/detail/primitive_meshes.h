#pragma once

#include "engine/render/primitive_type.h"

#include <string_view>

namespace Engine {

class Mesh;

namespace detail {

/// "Cube", "Sphere", ...
[[nodiscard]] std::string_view PrimitiveName(PrimitiveType type) noexcept;
/// Fills the empty `mesh` with the geometry of `type`.
void BuildPrimitive(PrimitiveType type, Mesh& mesh);

}  // namespace detail
}  // namespace Engine
