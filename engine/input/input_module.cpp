/*
 * Hooks the input snapshot into its frame stage and, on reset, restores the static state of three
 * classes.
 */
#include "engine/input/input_module.h"

#include "engine/input/application.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/runtime/frame_stage.h"

namespace Engine {

void InputModule::Install(ModuleSetup& setup) {
    setup.RunIn(FrameStage::InputSnapshot, "snapshot", &Input::TakeSnapshot);
}

void InputModule::Reset() {
    Input::ResetForTests();
    // This also runs the size listeners, after Input has been reset.
    Screen::ResetForTests();
    Application::ResetForTests();
}

}  // namespace Engine
