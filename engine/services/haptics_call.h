#pragma once

#include "engine/services/haptic_kind.h"

#include <cstdint>

namespace Engine {

/// One call the game made of Haptics, as Haptics::calls() keeps it.
struct HapticsCall {
    enum class Kind : std::uint8_t { SetActive, Play };

    Kind kind = Kind::SetActive;
    /// SetActive: the value set.
    bool active = false;
    /// Play: the effect asked for.
    HapticKind haptic = HapticKind::Selection;

    friend bool operator==(const HapticsCall&, const HapticsCall&) = default;
};

}  // namespace Engine
