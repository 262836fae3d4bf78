#pragma once

#include "engine/runtime/engine_module.h"
#include "engine/runtime/frame_stage.h"

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace Engine::detail {

/// A step a module put into a stage, with the label its errors carry ("physics: PhysicsStep").
struct StageStep {
    std::string label;
    std::function<void()> run;
};

/// An installed module and what it put where.
struct InstalledModule {
    const std::type_info* type = nullptr;
    std::unique_ptr<EngineModule> module;
    /// Where the module's steps go; one list per FrameStage.
    std::vector<StageStep>* stages = nullptr;

    [[nodiscard]] ModuleSetup Setup() noexcept { return ModuleSetup(*this); }
};

}  // namespace Engine::detail
