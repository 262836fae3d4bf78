#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

/// The stages of one frame, in the order RunFrame runs them. The two fixed-step stages run once per
/// fixed step, in a loop between PendingStarts and InputSnapshot (each fixed step first sets the fixed
/// step time); every other stage runs once per frame.
enum class FrameStage : std::uint8_t {
    /// Pending scene loads complete (SceneManager::LoadSceneAsync).
    SceneLoadCompletion,
    /// The pending Starts.
    PendingStarts,
    /// Fixed step: every FixedUpdate.
    FixedUpdate,
    /// Fixed step, after FixedUpdate: when automatic simulation is on, one physics step and its contact
    /// reports.
    PhysicsStep,
    /// The input snapshot of the frame (held, went down, went up).
    InputSnapshot,
    /// Pointer events reach the interface, so clicks reach their listeners before any Update.
    UIEventDispatch,
    /// Every Update.
    Update,
    /// The routines whose wait is over.
    Routines,
    /// Animators advance, with their IK-pass callbacks.
    Animators,
    /// Every LateUpdate.
    LateUpdate,
    /// The end-of-frame destruction.
    EndOfFrameDestruction,
    /// Drawing.
    Rendering,
};

inline constexpr int FrameStageCount = 12;

/// The stage's name as written above ("PhysicsStep").
[[nodiscard]] std::string_view ToString(FrameStage stage) noexcept;

/// Whether the stage runs once per fixed step (FixedUpdate, PhysicsStep).
[[nodiscard]] constexpr bool IsFixedStepStage(FrameStage stage) noexcept {
    return stage == FrameStage::FixedUpdate || stage == FrameStage::PhysicsStep;
}

}  // namespace Engine
