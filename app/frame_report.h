#pragma once

#include <string>

namespace Zelto::App {

/// The frame as text: the plan of one frame and, after a profiled run, its timings in the same
/// layout. The plan opens with the level's whole schedule (place, system, group, the steps it has),
/// then lists the engine's stages in run order with their steps (module: step) and, inside the
/// behaviour passes where a level controller runs its systems, the systems that have that pass's step
/// (and, in the Update pass, the delayed calls it ticks for every system). Reads the modules installed
/// now (InstallEngineModules first).
class FrameReport {
  public:
    FrameReport() = delete;

    /// The frame plan: the schedule, one line per system; then one line per stage, step and level
    /// system that has the step.
    [[nodiscard]] static std::string Plan();
    /// The plan's lines after the schedule, each with the median and the maximum milliseconds per frame that
    /// Engine::FrameProfile measured (0 for a part never timed), after a line for the whole frame;
    /// then any timed part the plan does not hold. No line starts with '{', so the report can
    /// follow JSON lines.
    [[nodiscard]] static std::string Profile();
};

}  // namespace Zelto::App
