/*
 * Hooks the widgets into the frame. The dispatch stage settles canvas layouts and slider fills
 * before it plays the input events, so that pointer tests see current rectangles. The stage and
 * the reset share one dispatcher, which the module owns.
 */
#include "engine/ui/ui_module.h"

#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/input/screen.h"
#include "engine/runtime/frame_stage.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/pointer_dispatch.h"
#include "engine/ui/detail/running_widgets.h"
#include "engine/ui/detail/ui_types.h"
#include "engine/ui/event_system.h"
#include "engine/ui/slider.h"

namespace Engine {
namespace {

/// Canvas layouts and slider fills, for what was written to them directly since they were last
/// worked out.
void RefreshLayouts() {
    Canvas::ForceUpdateCanvases();
    for (const Ref<Slider>& slider : detail::RunningWidgets::Sliders()) {
        if (slider->isActiveAndEnabled()) {
            slider->UpdateVisuals();
        }
    }
}

}  // namespace

UiModule::UiModule() : dispatch_(std::make_unique<detail::PointerDispatch>()) {}

// Defined here, where PointerDispatch is complete, because the unique_ptr has to delete it and the
// header only declares the class.
UiModule::~UiModule() = default;

void UiModule::Install(ModuleSetup& setup) {
    InstallModule<InputModule>();
    // The callback captures this module by pointer, so the module must outlive the stage's last
    // run.
    setup.RunIn(FrameStage::UIEventDispatch, "pointer events to widgets", [this] { RunDispatchStage(); });
    setup.RegisterTypes(&detail::RegisterUiTypes);
    Screen::AddSizeListener(&Canvas::ForceUpdateCanvases);
}

void UiModule::Reset() {
    dispatch_->Reset();
    EventSystem::ResetForTests();
}

void UiModule::RunDispatchStage() {
    RefreshLayouts();
    dispatch_->Dispatch(Input::frameEvents());
}

}  // namespace Engine
