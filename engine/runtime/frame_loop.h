#pragma once

/// The one entry point that drives the engine, and the engine-wide reset for tests.
namespace Engine {

/// Runs one frame of `dt` seconds through the stages of FrameStage, in order: the scene loads
/// requested before complete (a new scene starts the fixed steps afresh: the accumulator holds this
/// frame's time only); the pending Starts; as many fixed steps as the accumulated time holds (each:
/// the fixed step time, every FixedUpdate, then the physics step); the input snapshot; the
/// interface's event dispatch; every Update; the routines; the animators; every LateUpdate; the
/// end-of-frame destruction; rendering. Each stage runs what the object model, the assets and the
/// installed modules (EngineModule) put into it. `dt` is cut to Time::maximumDeltaTime(); one that is
/// not a finite number of 0 or more counts as 0, with a warning. Behaviours are called in scene order
/// (loaded scenes, then the kept scene; depth first; attach order). Not to be called from inside a
/// frame.
void RunFrame(float dt);

/// Tears everything down at once: every object of every scene and the kept ones are destroyed (with
/// OnDisable and OnDestroy); then the object model, the assets and every installed module are reset,
/// in install order: routines and pending work (scene loads included) dropped, one empty, loaded,
/// active scene; every resource unloaded and the assets root restored, the type registrations made
/// outside modules and the layer name table dropped; each module's own state; last the clock. So each
/// test starts from an empty engine. Installed modules stay installed; instance ids keep counting.
/// Not from inside a frame.
void ResetForTests();

}  // namespace Engine
