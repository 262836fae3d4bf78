#pragma once

#include "engine/core/object.h"

#include <string>

namespace Engine::detail {

/// The engine's side of `Object`: what only the engine's own code changes.
struct ObjectAccess {
    /// From here on every `Ref` to the object reads as missing; its memory stays while they exist.
    static void MarkDestroyed(Object& object) noexcept { object.destroyed_ = true; }
    static void SetName(Object& object, std::string name) { object.name_ = std::move(name); }
    /// The number of `Ref`s to the object, for tests of ownership.
    [[nodiscard]] static int RefCount(const Object& object) noexcept { return object.refCount_; }
};

/// The readable C++ name of a type (demangled where the compiler mangles).
[[nodiscard]] std::string DemangledTypeName(const char* mangledName);

}  // namespace Engine::detail
