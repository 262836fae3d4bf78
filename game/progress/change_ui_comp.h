#pragma once

#include "engine/math/vector3.h"
#include "lib/utils/timer.h"

#include <cstdint>

namespace ZeltoGame::Components::UI {

/// One progress change waiting to be shown on the HUD's slider, on an entity of its own that no scene
/// object is bound to (made by UIChanger::ChangeUI, played and destroyed by PlayerUISystem).
struct ChangeUiComp {
    /// The slider's value at the end of the change.
    float destValue;
    /// The change's animation clock.
    ZeltoLib::Utils::Timer timer;
    /// The vehicle check has been made.
    bool checkOrder;
    /// The slider's value at the start of the change.
    float startValue;
    /// Where the change came from; carried, no step reads it.
    Engine::Vector3 hitPoint;
    /// The signed change of the progress.
    float point;
    /// The vehicle was swapped by this change.
    bool changeOrder;
    /// Counts up with every change of the process, so that the changes play in the order they were
    /// made whatever rows their entities hold.
    std::uint64_t sequenceNumber;
};

}  // namespace ZeltoGame::Components::UI
