/*
 * Multiplies two vectors component by component by handing them to the engine's Scale, with one
 * overload for 3D and one for 2D; the deleted constructor leaves the class as a holder of static
 * functions.
 */
#pragma once

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace ZeltoLib {

/// Helpers on vectors.
class VectorExtensions {
  public:
    VectorExtensions() = delete;

    /// The componentwise product.
    static constexpr Engine::Vector3 ZelElementWiseMultiply(Engine::Vector3 vec,
                                                            Engine::Vector3 other) noexcept {
        return Engine::Vector3::Scale(vec, other);
    }
    static constexpr Engine::Vector2 ZelElementWiseMultiply(Engine::Vector2 vec,
                                                            Engine::Vector2 other) noexcept {
        return Engine::Vector2::Scale(vec, other);
    }
};

}  // namespace ZeltoLib
