#pragma once

#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "ecs/world/system_manager.h"
#include "ecs/world/world.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/transform.h"
#include "engine/ui/text.h"
#include "game/throw/joystick_input_comp.h"
#include "game/throw/slide_input_comp.h"
#include "game/throw/swipe_event_comp.h"

#include <memory>

/// The controller of the input test scene: a world of its own with the binding, the raw pointer, the
/// joystick, the swipe and the slide systems (all in group 0), and a system that shows their results on
/// the scene's objects. It steps the world once per frame and nothing else: no fixed step, no
/// after-frame step, no teardown, and it writes no frame clock (none of its systems reads one).
class InputTestController final : public Engine::Behaviour {
  public:
    /// Shows the input: while a joystick is dragged the player stands at (0, 1, 0) turned by the drag's
    /// angle about y and the indicator at the drag's direction in the xz plane (both at the origin
    /// otherwise); the slide moves `slideTransform` in the xz plane; the newest swipe names its
    /// direction in `swipeText`.
    class TestSystem final : public Zelto::Ecs::System {
      public:
        Zelto::Ecs::Injected<Zelto::Ecs::Filter<ZeltoGame::Components::JoystickInputComp>>
            joystickInputFilter{this};
        Zelto::Ecs::Injected<Zelto::Ecs::Filter<ZeltoGame::Components::SlideInputComp>> slideInputFilter{
            this};
        Zelto::Ecs::Injected<Zelto::Ecs::Filter<ZeltoGame::Components::SwipeEventComp>> swipeEventFilter{
            this};
        Engine::Ref<Engine::Transform> playerTransform;
        Engine::Ref<Engine::Transform> sensitivityIndicatorTransform;
        Engine::Ref<Engine::Transform> slideTransform;
        Engine::Ref<Engine::Text> swipeText;

        void Update() override;
    };

    Engine::Ref<Engine::Transform> playerTransform;
    Engine::Ref<Engine::Transform> sensitivityIndicatorTransform;
    Engine::Ref<Engine::Transform> slideTransform;
    Engine::Ref<Engine::Text> swipeText;
    ZELTO_REFLECT(InputTestController, (),
                  (playerTransform, sensitivityIndicatorTransform, slideTransform, swipeText))

    InputTestController();
    ~InputTestController() override;

    /// The scene's world and its systems, made at creation.
    [[nodiscard]] Zelto::Ecs::World& gameWorld() const noexcept { return *gameWorld_; }
    [[nodiscard]] Zelto::Ecs::SystemManager& systemManager() const noexcept { return *systemManager_; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void AddSystems();

    // The manager is declared after the world, so it goes first.
    std::unique_ptr<Zelto::Ecs::World> gameWorld_;
    std::unique_ptr<Zelto::Ecs::SystemManager> systemManager_;
};
