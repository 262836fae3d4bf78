#pragma once

#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace Engine {

/// One live particle of a ParticleSystem, in world space.
struct Particle {
    Vector3 position;
    /// Units per second.
    Vector3 velocity;
    Color color;
    /// Diameter in world units.
    float size = 0.0f;
    /// Seconds since it was emitted.
    float age = 0.0f;
    /// Seconds it lives.
    float lifetime = 0.0f;
};

}  // namespace Engine
