#pragma once

/// The one entry point that drives the engine, and the engine-wide reset for tests.
namespace Engine {

/// Runs one frame of `dt` seconds (0 or more; cut to Time::maximumDeltaTime()), in this order:
/// 1. the pending scene loads complete (SceneManager::LoadSceneAsync);
/// 2. the pending `Start`s;
/// 3. as many fixed steps as the accumulated time holds (each: Time's fixed values, every
///    `FixedUpdate`);
/// 4. every `Update`;
/// 5. the routines whose wait is over;
/// 6. every `LateUpdate`;
/// 7. the end-of-frame destruction (delayed destructions counting down).
/// Behaviours are called in scene order (loaded scenes, then the kept scene; depth first; attach
/// order). Not to be called from inside a frame.
void RunFrame(float dt);

/// Exceptions that escaped behaviour callbacks and routines since start-up (or the last reset); each
/// was logged at error level. The headless runner fails when it is not 0.
[[nodiscard]] int CallbackErrorCount() noexcept;

/// Tears everything down at once: every object of every scene and the kept ones are destroyed (with
/// OnDisable and OnDestroy), routines and pending work (scene loads included) dropped, every resource
/// unloaded and the assets root restored, the type registrations made outside modules and the layer
/// name table dropped, the clock reset; then one empty, loaded, active scene, so each test starts
/// from an empty engine. Instance ids keep counting.
void ResetForTests();

}  // namespace Engine
