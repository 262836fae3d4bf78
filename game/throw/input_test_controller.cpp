/*
 * Builds a small world whose systems turn the pointer into joystick, swipe and slide components,
 * with a last system that shows those components on scene objects. Awake makes the world, then the
 * manager bound to it, then the systems, and only then wakes them. After that, each Update just
 * steps the manager.
 */
#include "game/throw/input_test_controller.h"

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/throw/joystick_input_system.h"
#include "game/throw/slide_input_system.h"
#include "game/throw/swipe_input_system.h"
#include "integration/systems/level_loading_system.h"
#include "integration/systems/raw_input_system.h"
#include "lib/structures/vector2i.h"

using ZeltoLib::DataStructures::Vector2i;

InputTestController::InputTestController() = default;

InputTestController::~InputTestController() = default;

void InputTestController::Awake() {
    gameWorld_ = std::make_unique<Zelto::Ecs::World>();
    systemManager_ = std::make_unique<Zelto::Ecs::SystemManager>(*gameWorld_);
    AddSystems();
    systemManager_->Awake();
}

void InputTestController::Update() {
    systemManager_->Update();
}

// Systems are added with producers first: the raw pointer, then the joystick, swipe and slide
// systems, then the display that reads their components.
void InputTestController::AddSystems() {
    using namespace ZeltoGame::Systems;
    systemManager_->AddSystem(std::make_unique<Zelto::ZeltoEcsIntegration::Systems::LevelLoadingSystem>(), 0);
    systemManager_->AddSystem(std::make_unique<Zelto::Systems::RawInputSystem>(), 0);
    systemManager_->AddSystem(std::make_unique<JoystickInputSystem>(), 0);
    systemManager_->AddSystem(std::make_unique<SwipeInputSystem>(), 0);
    systemManager_->AddSystem(std::make_unique<SlideInputSystem>(), 0);
    TestSystem& test = systemManager_->AddSystem(std::make_unique<TestSystem>(), 0);
    // The references are copied once, before the manager wakes; a later change to the controller's
    // fields does not reach the system.
    test.playerTransform = playerTransform;
    test.sensitivityIndicatorTransform = sensitivityIndicatorTransform;
    test.slideTransform = slideTransform;
    test.swipeText = swipeText;
}

void InputTestController::TestSystem::Update() {
    // Every row writes the same two transforms, so with several joysticks the last one shows. A
    // full drag to the right, angle 90 and direction (1, 0), puts the indicator at (1, 0, 0).
    for (const int i : *joystickInputFilter) {
        const ZeltoGame::Components::JoystickInputComp& joystick = joystickInputFilter->Get1(i);
        if (joystick.inputStarted) {
            playerTransform->SetPosition({0.0f, 1.0f, 0.0f});
            playerTransform->SetRotation(Engine::Quaternion::Euler(0.0f, joystick.inputAngle, 0.0f));
            sensitivityIndicatorTransform->SetPosition(
                {joystick.inputDirection.x, 0.0f, joystick.inputDirection.y});
        } else {
            playerTransform->SetPosition(Engine::Vector3::zero);
            sensitivityIndicatorTransform->SetPosition(Engine::Vector3::zero);
        }
    }
    for (const int i : *slideInputFilter) {
        const ZeltoGame::Components::SlideInputComp& slide = slideInputFilter->Get1(i);
        if (slide.isInputStarted) {
            // Adds to the current position, so slides accumulate: a delta of (0.2, -0.1) moves x
            // by 0.2 and z by -0.1 and leaves the height alone.
            slideTransform->SetPosition(slideTransform->position() +
                                        Engine::Vector3{slide.deltaMovement.x, 0.0f, slide.deltaMovement.y});
        }
    }
    // Without an event row the text keeps the last swipe's name.
    for (const int i : *swipeEventFilter) {
        const Vector2i direction = swipeEventFilter->Get1(i).direction;
        if (direction == Vector2i::Left) {
            swipeText->text = "Left";
        } else if (direction == Vector2i::Right) {
            swipeText->text = "Right";
        } else if (direction == Vector2i::Up) {
            swipeText->text = "Up";
        } else if (direction == Vector2i::Down) {
            swipeText->text = "Down";
        } else {
            swipeText->text = "No Swipe";
        }
    }
}
