/*
 * Turns the pointer's position into a movement in inches per frame and writes it to a single
 * component, together with the start and end of the slide. Awake has to run before Update: it
 * makes the entity that the slide filter finds and sets the dpi that Update divides by.
 */
#include "game/throw/slide_input_system.h"

#include "engine/input/input.h"
#include "engine/math/vector3.h"
#include "game/throw/detail/input_dpi.h"

namespace ZeltoGame::Systems {

void SlideInputSystem::Awake() {
    const Zelto::Ecs::Entity entity = world->NewEntity();
    entity.AddComponent<Components::SlideInputComp>();
    entity.SetName("SlideInput");
    dpi = detail::InputDpi();
}

void SlideInputSystem::Update() {
    for (const int r : *rawInputFilter) {
        const Zelto::Components::RawInputComp& rawInput = rawInputFilter->Get1(r);
        for (const int s : *slideInputFilter) {
            Components::SlideInputComp& slide = slideInputFilter->Get1(s);
            // Clearing both flags on each pass makes them last one frame, while isInputStarted
            // stays set until the finger goes up.
            slide.isInputStartedThisFrame = false;
            slide.isInputEndedThisFrame = false;
            if (rawInput.isFingerDownThisFrame && !rawInput.isOnUI) {
                const Engine::Vector3 pointer = Engine::Input::pointerPosition();
                // Taking the current position as the old one gives the first frame of a slide no
                // movement, instead of a jump from where the last slide ended.
                inputOldPos = {pointer.x, pointer.y};
                slide.isInputStarted = true;
                slide.isInputStartedThisFrame = true;
            }
            if (slide.isInputStarted) {
                const Engine::Vector3 pointer = Engine::Input::pointerPosition();
                const Engine::Vector2 now{pointer.x, pointer.y};
                // At 160 dots per inch, a move from x = 100 to x = 180 gives 80 / 160 = 0.5 inch.
                slide.deltaMovement = (now - inputOldPos) / dpi;
                inputOldPos = now;
                // Tested after the movement is stored, so the release frame still reports its own
                // movement.
                if (rawInput.isFingerUpThisFrame) {
                    slide.isInputEndedThisFrame = true;
                    slide.isInputStarted = false;
                }
            }
        }
    }
}

}  // namespace ZeltoGame::Systems
