#pragma once

#include <string>
#include <typeinfo>

namespace Engine {

/// The readable C++ name of a type, for messages ("Engine::SceneObject"): demangled where the compiler
/// mangles.
[[nodiscard]] std::string TypeNameOf(const std::type_info& type);

}  // namespace Engine
