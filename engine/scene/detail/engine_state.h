#pragma once

#include "engine/core/ref.h"
#include "engine/scene/async_operation.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine::detail {

/// A started routine, owned by the frame loop until it ends.
struct RoutineEntry {
    std::uint64_t id = 0;
    /// Null once the routine has ended (its coroutine is freed then).
    Routine::Handle handle;
    /// Raw: routines are stopped before their behaviour is destroyed.
    Behaviour* owner = nullptr;
    /// Time::frameCount() when it last waited; the pass of that frame does not resume it.
    int suspendedFrame = 0;
    /// Its body is executing; a stop then takes effect at its next wait.
    bool executing = false;
    bool stopRequested = false;
};

struct DestroyRequest {
    Ref<SceneObject> object;
    Ref<Behaviour> behaviour;
};

struct DelayedDestroy {
    Ref<SceneObject> object;
    float secondsLeft = 0.0f;
    /// The countdown starts with the frames after this one.
    int requestFrame = 0;
};

/// A LoadSceneAsync waiting for the next frame's first stage.
struct PendingSceneLoad {
    std::string path;
    std::shared_ptr<AsyncOperationState> state;
};

/// The engine's process-wide state behind the frame loop. Never destroyed: behaviours' OnDestroy must
/// not run during static destruction, where the log may already be gone, and what is left at exit stays
/// reachable.
struct EngineState {
    EngineState();

    /// In load order; the kept scene is not among them.
    std::vector<Ref<Scene>> loadedScenes;
    Ref<Scene> keptScene;
    Ref<Scene> activeScene;

    /// Behaviours that started running and wait for their Start, in the order they started running.
    std::vector<Ref<Behaviour>> pendingStarts;
    std::vector<DestroyRequest> destroyQueue;
    std::vector<DelayedDestroy> delayedDestroys;
    /// In request order.
    std::vector<PendingSceneLoad> pendingSceneLoads;
    bool inDestructionPass = false;
    bool inFrame = false;

    /// In start order.
    std::vector<std::unique_ptr<RoutineEntry>> routines;
    std::uint64_t nextRoutineId = 1;

    int callbackErrors = 0;
};

[[nodiscard]] EngineState& State();

}  // namespace Engine::detail
