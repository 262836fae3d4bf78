#pragma once

#include <cstdint>

namespace Engine {

/// The haptics package's effects, with their package numbers.
enum class HapticKind : std::uint8_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};

}  // namespace Engine
