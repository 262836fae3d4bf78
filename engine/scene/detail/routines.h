#pragma once

#include "engine/scene/fwd.h"
#include "engine/scene/routine.h"

#include <cstdint>

namespace Engine::detail {

/// The frame loop's routines, resumed in start order once per frame after the Updates.
class Routines {
  public:
    static RoutineHandle Start(Behaviour& owner, Routine routine);
    /// The routine pass of a frame: resumes every routine whose wait is over, except those that
    /// waited during this frame.
    static void ResumeAll();
    /// Stops the routines started on `owner`: at once, or at its next wait for one that is executing.
    static void StopOwnedBy(const Behaviour& owner) noexcept;
    /// Frees every routine; for the engine's reset, when none is executing.
    static void StopAll();
    [[nodiscard]] static bool IsDone(std::uint64_t id) noexcept;
};

}  // namespace Engine::detail
