#pragma once

#include "engine/runtime/engine_module.h"
#include "engine/runtime/module_setup.h"

#include <string_view>

namespace Engine {

/// Input as an engine module: it takes the input snapshot (Input::TakeSnapshot) in the input-snapshot
/// stage of every frame, and its reset puts Input, Screen and Application back to their defaults.
/// Programs and test programs install it once: `Engine::InstallModule<Engine::InputModule>()`.
class InputModule final : public EngineModule {
  public:
    [[nodiscard]] std::string_view name() const override { return "input"; }
    void Install(ModuleSetup& setup) override;
    void Reset() override;
};

}  // namespace Engine
