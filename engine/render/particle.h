#pragma once

#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace Engine {

/// One live particle of a ParticleSystem, in world space.
struct Particle {
    Vector3 position;
    /// Units per second.
    Vector3 velocity;
    /// Its colour now: the system's start colour tinted toward its end tint as it ages.
    Color color;
    /// Its diameter now, in world units: from its start size toward the system's end share of it.
    float size = 0.0f;
    Color startColor;
    float startSize = 0.0f;
    /// Seconds since it was emitted.
    float age = 0.0f;
    /// Seconds it lives.
    float lifetime = 0.0f;
};

}  // namespace Engine
