#pragma once

#include "engine/runtime/engine_module.h"

#include <string_view>

namespace Engine {

/// The services as an engine module: registers Spline with the scene-file loader; its reset puts
/// Analytics and Haptics back to their start. Installed once at start-up (and by the test programs):
/// `Engine::InstallModule<Engine::ServicesModule>()`.
class ServicesModule final : public EngineModule {
  public:
    [[nodiscard]] std::string_view name() const override { return "services"; }
    void Install(ModuleSetup& setup) override;
    void Reset() override;
};

}  // namespace Engine
