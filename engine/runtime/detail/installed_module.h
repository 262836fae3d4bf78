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
    /// The module's name ("physics").
    std::string module;
    /// The step's name, as the frame plan shows it ("simulation step").
    std::string name;
    std::function<void()> run;
    /// Its section in the frame profile; made when the profile first times it.
    int profileSection = -1;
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
