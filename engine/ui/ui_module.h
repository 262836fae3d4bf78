#pragma once

#include "engine/runtime/engine_module.h"
#include "engine/runtime/module_setup.h"

#include <memory>
#include <string_view>

namespace Engine {

namespace detail {
class PointerDispatch;
}

/// The screen interface as an engine module. In the interface event dispatch stage of every frame
/// (after the input snapshot, before every Update) it brings the canvases' layouts and the sliders'
/// fills up to date, then plays the frame's pointer events to the buttons (EventSystem has the rules).
/// It registers Canvas, CanvasScaler, Image, Text, Button, Slider and EventSystem with the scene-file
/// loader, lays the canvases out again whenever the screen size changes, and installs the input
/// module when that is not installed yet. Its reset forgets the presses going on and the running
/// event systems. Install it once: `Engine::InstallModule<Engine::UiModule>()`.
class UiModule final : public EngineModule {
  public:
    UiModule();
    ~UiModule() override;
    UiModule(const UiModule&) = delete;
    UiModule& operator=(const UiModule&) = delete;

    [[nodiscard]] std::string_view name() const override { return "ui"; }
    void Install(ModuleSetup& setup) override;
    void Reset() override;

  private:
    void RunDispatchStage();

    std::unique_ptr<detail::PointerDispatch> dispatch_;
};

}  // namespace Engine
