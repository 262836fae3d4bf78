#pragma once

/// The object model's part of the frame and of the engine's reset. The runtime (engine/runtime) calls
/// these in the order of its frame stages; game code never does.
namespace Engine {

class ObjectModel {
  public:
    /// Start for every behaviour that started running since and has not started yet, including those
    /// that start running during this pass.
    static void RunPendingStarts();
    /// FixedUpdate, Update or LateUpdate of every started, running behaviour, in scene order (loaded
    /// scenes in load order, then the kept scene; depth first; attach order).
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    /// Resumes every routine whose wait is over.
    static void ResumeRoutines();
    /// The end-of-frame destruction: delayed destructions count down, then every pending destruction
    /// is handled, including those requested during the pass.
    static void RunEndOfFrame();

    /// Destroys every object of every scene and the kept ones (OnDisable, OnDestroy), then what those
    /// callbacks made; drops every pending destruction.
    static void DestroyEverything();
    /// After DestroyEverything: no routine, no pending Start, no callback error counted, and one empty,
    /// loaded, active scene beside an empty kept scene.
    static void ResetForTests();
};

}  // namespace Engine
