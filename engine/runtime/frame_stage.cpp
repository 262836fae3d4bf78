/*
 * Turns a FrameStage into its name, with the enumerator's value as the index into a fixed table.
 */
#include "engine/runtime/frame_stage.h"

#include <array>

namespace Engine {

std::string_view ToString(FrameStage stage) noexcept {
    // Must keep the enum's declaration order: PhysicsStep is 3, so Names[3] names it.
    static constexpr std::array<std::string_view, FrameStageCount> Names = {
        "SceneLoadCompletion",   "PendingStarts", "FixedUpdate", "PhysicsStep", "InputSnapshot",
        "UIEventDispatch",       "Update",        "Routines",    "Animators",   "LateUpdate",
        "EndOfFrameDestruction", "Rendering"};
    return Names[static_cast<std::size_t>(stage)];
}

}  // namespace Engine
