#pragma once

#include "engine/core/object.h"

#include <string>

namespace Engine {

/// The engine's side of `Object`: what only the engine's own targets change (scene objects, assets and
/// the areas built on them). Game code never calls it.
struct ObjectAccess {
    /// From here on every `Ref` to the object reads as missing; its memory stays while they exist.
    static void MarkDestroyed(Object& object) noexcept { object.destroyed_ = true; }
    static void SetName(Object& object, std::string name) { object.name_ = std::move(name); }
    /// The number of `Ref`s to the object, for tests of ownership.
    [[nodiscard]] static int RefCount(const Object& object) noexcept { return object.refCount_; }
};

}  // namespace Engine
