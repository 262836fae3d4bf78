/*
 * Runs one frame as a fixed sequence of stages, and resets the engine for tests. A flag in the
 * shared engine state is up for the whole frame; both RunFrame and ResetForTests assert that it is
 * down, so neither may be called from a callback.
 */
#include "engine/scene/frame_loop.h"

#include "engine/core/frame_clock.h"
#include "engine/core/time.h"
#include "engine/scene/detail/destruction.h"
#include "engine/scene/detail/engine_state.h"
#include "engine/scene/detail/lifecycle.h"
#include "engine/scene/detail/routines.h"
#include "engine/scene/detail/scene_loads.h"
#include "engine/scene/layer_names.h"
#include "engine/scene/resources.h"
#include "engine/scene/type_registry.h"

#include <cassert>

namespace Engine {
namespace {

/// Marks the frame as running, however it ends.
class FrameGuard {
  public:
    FrameGuard() {
        assert(!detail::State().inFrame && "RunFrame called from inside a frame");
        detail::State().inFrame = true;
    }
    ~FrameGuard() { detail::State().inFrame = false; }
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;
};

}  // namespace

void RunFrame(float dt) {
    using detail::Callback;
    using detail::Lifecycle;
    const FrameGuard guard;
    FrameClock::BeginFrame(dt);

    // Loads come before the pending starts, so behaviours that a loaded scene sets running can get
    // their Start in this same frame.
    detail::CompletePendingSceneLoads();
    Lifecycle::RunPendingStarts();
    // The clock decides how many fixed steps this frame holds, which may be none.
    while (FrameClock::BeginFixedStep()) {
        Lifecycle::RunStep(Callback::FixedUpdate);
    }
    Lifecycle::RunStep(Callback::Update);
    detail::Routines::ResumeAll();
    Lifecycle::RunStep(Callback::LateUpdate);
    detail::Destruction::RunEndOfFrame();
}

int CallbackErrorCount() noexcept {
    return detail::State().callbackErrors;
}

void ResetForTests() {
    assert(!detail::State().inFrame && "ResetForTests called from inside a frame");
    // Goes first, while the state, resources and type registrations still stand, because the
    // objects' OnDisable and OnDestroy run here.
    detail::Destruction::DestroyEverything();
    detail::Routines::StopAll();
    // Drops the pending scene loads too.
    detail::State() = detail::EngineState();
    // Before the registrations: unloading a template lets go of its behaviours' references through
    // their registered field lists.
    Resources::ResetForTests();
    TypeRegistry::ResetForTests();
    LayerNames::ResetForTests();
    Time::ResetForTests();
}

}  // namespace Engine
