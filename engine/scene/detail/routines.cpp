#include "engine/scene/detail/routines.h"

#include "base/assert.h"
#include "engine/core/time.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/callbacks.h"
#include "engine/scene/scene_object.h"

#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace Engine::detail {
namespace {

/// A started routine, owned by the routine list until it ends.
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

struct RoutinesState {
    /// In start order.
    std::vector<std::unique_ptr<RoutineEntry>> routines;
    std::uint64_t nextRoutineId = 1;
};

/// Never destroyed, like every engine state.
RoutinesState& State() {
    static RoutinesState& state = *new RoutinesState();
    return state;
}

constexpr std::string_view RoutineCallback = "routine";

void Free(RoutineEntry& entry) noexcept {
    if (entry.handle) {
        std::exchange(entry.handle, nullptr).destroy();
    }
}

void Report(Behaviour& owner, const std::exception_ptr& error) {
    InvokeCallback(owner, RoutineCallback, [&error] { std::rethrow_exception(error); });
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
    ZELTO_ASSERT(routine.handle_, "starting a routine that was moved away");
    const Ref<SceneObject> object = owner.sceneObject();
    const bool canRun = !owner.isDestroyed() && object && object->activeInHierarchy();
    ZELTO_ASSERT(canRun, "routines run only on behaviours of objects active in the hierarchy");
    if (!canRun) {
        return {};
    }
    RoutinesState& state = State();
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

void Routines::StopAll() {
    std::vector<std::unique_ptr<RoutineEntry>>& routines = State().routines;
    for (const std::unique_ptr<RoutineEntry>& entry : routines) {
        ZELTO_ASSERT(!entry->executing, "stopping every routine from inside one");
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
