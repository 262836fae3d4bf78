#pragma once

#include <string>

namespace Zelto::App {

/// The frame as text: the plan of one frame and, after a profiled run, its timings in the same
/// layout. The plan lists the engine's stages in run order with their steps (module: step), and,
/// inside the behaviour passes where a level controller runs its systems, the level's schedule
/// (order, system, group). Reads the modules installed now (InstallEngineModules first).
class FrameReport {
  public:
    FrameReport() = delete;

    /// The frame plan, one line per stage, step and level system.
    [[nodiscard]] static std::string Plan();
    /// The plan's lines, each with the median and the maximum milliseconds per frame that
    /// Engine::FrameProfile measured (0 for a part never timed), after a line for the whole frame;
    /// then any timed part the plan does not hold. No line starts with '{', so the report can
    /// follow JSON lines.
    [[nodiscard]] static std::string Profile();
};

}  // namespace Zelto::App
