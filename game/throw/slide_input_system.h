#pragma once

#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "engine/math/vector2.h"
#include "game/throw/slide_input_comp.h"
#include "integration/components/raw_input_comp.h"

namespace ZeltoGame::Systems {

/// Reports the pointer's movement per frame, in inches, while a touch that began off the widgets
/// slides (the "SlideInput" entity's SlideInputComp). No level registers it; the input test scene
/// does.
class SlideInputSystem final : public Zelto::Ecs::System {
  public:
    Zelto::Ecs::Injected<Zelto::Ecs::Filter<Zelto::Components::RawInputComp>> rawInputFilter{this};
    Zelto::Ecs::Injected<Zelto::Ecs::Filter<Components::SlideInputComp>> slideInputFilter{this};

    /// Makes the "SlideInput" entity and takes the screen's dots per inch (128 when the screen reports
    /// none).
    void Awake() override;
    void Update() override;

  private:
    /// Screen pixels.
    Engine::Vector2 inputOldPos;
    float dpi = 0.0f;
};

}  // namespace ZeltoGame::Systems
