#pragma once

#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "integration/components/raw_input_comp.h"

#include <cstdint>

namespace Zelto::Systems {

/// Samples the primary pointer once per frame into the `RawInputComp` of the "RawInput" entity, so
/// that input systems read one snapshot instead of the engine's input. Registered before every system
/// that reads the pointer. While it is switched off the snapshot keeps its last values.
class RawInputSystem final : public Ecs::System {
  public:
    Ecs::Injected<Ecs::Filter<Components::RawInputComp>> rawInputFilter{this};

    /// Makes the "RawInput" entity with a zeroed RawInputComp (and no TransformComp).
    void Awake() override;
    /// For each RawInputComp: clears the per-frame flags; `isOnUI` = CheckOnUI(); went down this frame
    /// sets `isFingerDownThisFrame`; `isFingerDown` = held; the position; went up this frame sets
    /// `isFingerUpThisFrame` and clears the other two, so a press and a release within one frame read
    /// as a release only.
    void Update() override;

    /// IsOnUI(0) on a phone, IsOnUI(-1) elsewhere.
    [[nodiscard]] static bool CheckOnUI();
    /// Whether the pointer (-1: the mouse; otherwise the touch with that id) is over a widget; false
    /// while no event system runs.
    [[nodiscard]] static bool IsOnUI(std::int32_t fingerId);
};

}  // namespace Zelto::Systems
