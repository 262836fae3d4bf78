#pragma once

#include "engine/runtime/frame_stage.h"

#include <string>
#include <vector>

namespace Engine {

/// What one frame runs with the modules installed now, in run order: every stage (the two fixed-step
/// stages once, though they repeat per fixed step: IsFixedStepStage), each with the steps that the
/// object model, the assets and the modules put into it (ModuleSetup::RunIn). For printing and for
/// the profile's report; the frame loop itself does not read it.
struct FramePlan {
    struct Step {
        /// The module's name ("physics"; "scene" for the object model's own passes).
        std::string module;
        /// The step's name as given to RunIn ("simulation step").
        std::string name;
    };
    struct Stage {
        FrameStage stage = FrameStage::SceneLoadCompletion;
        std::vector<Step> steps;
    };

    /// Every stage, in run order.
    std::vector<Stage> stages;

    /// The plan of the modules installed now (the object model and the assets at least).
    [[nodiscard]] static FramePlan OfInstalledModules();
};

}  // namespace Engine
