#include "engine/scene/detail/routines.h"

#include "engine/core/time.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/detail/engine_state.h"
#include "engine/scene/detail/lifecycle.h"
#include "engine/scene/scene_object.h"

#include <cassert>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace Engine::detail {
namespace {

constexpr std::string_view kRoutineCallback = "routine";

void Free(RoutineEntry& entry) noexcept {
    if (entry.handle) {
        std::exchange(entry.handle, nullptr).destroy();
    }
}

void Report(const Behaviour& owner, const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        Lifecycle::ReportException(owner, kRoutineCallback, exception.what());
    } catch (...) {
        Lifecycle::ReportException(owner, kRoutineCallback, "an exception of unknown type");
    }
}

void ResumeWaitersOf(std::uint64_t id);

/// Ends a routine inside the routine pass (its body returned or threw): those waiting for it go on
/// at once.
void End(RoutineEntry& entry, const std::exception_ptr& error) {
    // Copied first: `error` may live in the promise that Free destroys.
    const std::exception_ptr failure = error;  // NOLINT(performance-unnecessary-copy-initialization)
    Free(entry);
    if (failure) {
        Report(*entry.owner, failure);
    }
    ResumeWaitersOf(entry.id);
}

void Resume(RoutineEntry& entry) {
    const Ref<Behaviour> keep(entry.owner);
    entry.executing = true;
    entry.handle.resume();
    entry.executing = false;
    if (entry.handle.done()) {
        End(entry, entry.handle.promise().exception);
    } else if (entry.stopRequested) {
        Free(entry);
    } else {
        entry.suspendedFrame = Time::frameCount();
    }
}

void ResumeWaitersOf(std::uint64_t id) {
    std::vector<std::unique_ptr<RoutineEntry>>& routines = State().routines;
    // By index: resumed waiters may start routines. Entries stay where they are until the pass ends.
    // NOLINTNEXTLINE(modernize-loop-convert): the list grows while it is walked
    for (std::size_t i = 0; i < routines.size(); ++i) {
        RoutineEntry& waiter = *routines[i];
        if (waiter.handle && !waiter.executing) {
            const RoutineWait& wait = waiter.handle.promise().wait;
            if (wait.kind == RoutineWait::Kind::Routine && wait.routine == id) {
                Resume(waiter);
            }
        }
    }
}

/// Whether the wait is over, counting a frame of waiting time. A condition that throws ends the
/// routine.
bool WaitIsOver(RoutineEntry& entry) {
    RoutineWait& wait = entry.handle.promise().wait;
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::Seconds:
            wait.seconds -= Time::deltaTime();
            return wait.seconds <= 0.0f;
        case RoutineWait::Kind::Routine:
            return Routines::IsDone(wait.routine);
        case RoutineWait::Kind::Condition:
            try {
                return wait.condition();
            } catch (...) {
                End(entry, std::current_exception());
                return false;
            }
    }
    return false;
}

}  // namespace

RoutineHandle Routines::Start(Behaviour& owner, Routine routine) {
    assert(routine.handle_ && "starting a routine that was moved away");
    const Ref<SceneObject> object = owner.sceneObject();
    const bool canRun = !owner.IsDestroyed() && object && object->activeInHierarchy();
    assert(canRun && "routines run only on behaviours of objects active in the hierarchy");
    if (!canRun) {
        return {};
    }
    EngineState& state = State();
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = state.nextRoutineId++;
    entry->handle = std::exchange(routine.handle_, nullptr);
    entry->owner = &owner;
    RoutineEntry& started = *entry;
    state.routines.push_back(std::move(entry));
    Resume(started);
    return RoutineHandle(started.id);
}

void Routines::ResumeAll() {
    std::vector<std::unique_ptr<RoutineEntry>>& routines = State().routines;
    const int frame = Time::frameCount();
    // NOLINTNEXTLINE(modernize-loop-convert): the list grows while it is walked
    for (std::size_t i = 0; i < routines.size(); ++i) {
        RoutineEntry& entry = *routines[i];
        if (entry.handle && !entry.executing && entry.suspendedFrame < frame && WaitIsOver(entry) &&
            entry.handle) {
            Resume(entry);
        }
    }
    std::erase_if(routines, [](const std::unique_ptr<RoutineEntry>& entry) { return !entry->handle; });
}

void Routines::StopOwnedBy(const Behaviour& owner) noexcept {
    // By index: freeing a coroutine runs the destructors of its locals.
    std::vector<std::unique_ptr<RoutineEntry>>& routines = State().routines;
    // NOLINTNEXTLINE(modernize-loop-convert): the list grows while it is walked
    for (std::size_t i = 0; i < routines.size(); ++i) {
        RoutineEntry& entry = *routines[i];
        if (entry.owner == &owner && entry.handle) {
            entry.stopRequested = true;
            if (!entry.executing) {
                Free(entry);
            }
        }
    }
}

void Routines::StopAll() noexcept {
    std::vector<std::unique_ptr<RoutineEntry>>& routines = State().routines;
    for (const std::unique_ptr<RoutineEntry>& entry : routines) {
        assert(!entry->executing && "stopping every routine from inside one");
        Free(*entry);
    }
    routines.clear();
}

bool Routines::IsDone(std::uint64_t id) noexcept {
    for (const std::unique_ptr<RoutineEntry>& entry : State().routines) {
        if (entry->id == id) {
            return !entry->handle;
        }
    }
    return true;
}

}  // namespace Engine::detail
