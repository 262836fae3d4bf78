#pragma once

#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/scene/rect_transform.h"
#include "game/throw/joystick_input_comp.h"
#include "game/throw/joystick_mono.h"
#include "integration/components/raw_input_comp.h"

#include <vector>

namespace ZeltoGame::Systems {

/// Turns the frame's pointer snapshot into the state of every on-screen joystick and moves their base
/// and knob: a touch starts a drag (a dynamic joystick anywhere not over a widget, its base placed
/// under the finger; a static one only inside its base), the drag gives a direction inside the unit
/// disc and its angle, a lift ends it and centres the knob. Reads RawInputComp, so it runs after
/// RawInputSystem.
class JoystickInputSystem final : public Zelto::Ecs::System {
  public:
    Zelto::Ecs::Injected<Zelto::Ecs::Filter<Zelto::Components::RawInputComp>> rawInputFilter{this};
    Zelto::Ecs::Injected<Zelto::Ecs::Filter<Components::JoystickInputComp>> joystickInputFilter{this};
    /// The joysticks found when the system woke.
    std::vector<Engine::Ref<Mono::JoystickMono>> joystickMonos;

    /// Finds every active JoystickMono and gives each an entity named "Joystick Input" with its
    /// JoystickInputComp; a dynamic joystick's base is hidden until touched.
    void Awake() override;
    void Update() override;

  private:
    static void UpdateKnob(Components::JoystickInputComp& joystickInputComp,
                           const Zelto::Components::RawInputComp& rawInputComp);
    /// The screen point (x and y) in the rectangle's local space, relative to its pivot (overlay
    /// canvases, no camera); zero where the screen point does not meet the rectangle's plane.
    static Engine::Vector2 ScreenToLocalInRectangle(const Engine::RectTransform& rectTransform,
                                                    Engine::Vector3 screenPos);
};

}  // namespace ZeltoGame::Systems
