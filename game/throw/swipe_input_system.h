#pragma once

#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "engine/math/vector2.h"
#include "integration/components/raw_input_comp.h"

namespace ZeltoGame::Systems {

/// Recognises at most one swipe per touch that began off the widgets: once the pointer has moved more
/// than ThresholdInInch from where the touch began, along x or y, a new entity gets a SwipeEventComp
/// with the main direction (a diagonal counts as vertical). No level registers it; the input test
/// scene does.
class SwipeInputSystem final : public Zelto::Ecs::System {
  public:
    static constexpr float ThresholdInInch = 0.16f;

    Zelto::Ecs::Injected<Zelto::Ecs::Filter<Zelto::Components::RawInputComp>> rawInputFilter{this};

    /// Takes the screen's dots per inch (128 when the screen reports none).
    void Awake() override;
    void Update() override;

  private:
    /// Screen pixels.
    Engine::Vector2 inputStartPosScreen;
    bool isInputStarted = false;
    float dpi = 0.0f;
};

}  // namespace ZeltoGame::Systems
