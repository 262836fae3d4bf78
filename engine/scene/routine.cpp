/*
 * Gives each coroutine frame a single owner and turns every co_await into a record of what to wait
 * for. The await_suspend methods resume nothing themselves: they clear the `wait` in the suspended
 * routine's promise and fill in what their kind needs.
 */
#include "engine/scene/routine.h"

#include "engine/scene/detail/routines.h"

#include <utility>

namespace Engine {

Routine::Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame held so far is freed first, since overwriting the handle would leak it.
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

bool RoutineHandle::isDone() const noexcept {
    return detail::Routines::IsDone(id_);
}

void RoutineHandle::await_suspend(Routine::Handle waiter) const noexcept {
    detail::RoutineWait& wait = waiter.promise().wait;
    wait = {};
    wait.kind = detail::RoutineWait::Kind::Routine;
    wait.routine = id_;
}

void NextFrame::await_suspend(Routine::Handle routine) const noexcept {
    // The default record is Kind::NextFrame, so clearing is enough.
    routine.promise().wait = {};
}

void WaitFor::await_suspend(Routine::Handle routine) const noexcept {
    detail::RoutineWait& wait = routine.promise().wait;
    wait = {};
    wait.kind = detail::RoutineWait::Kind::Seconds;
    wait.seconds = seconds;
}

void WaitUntil::await_suspend(Routine::Handle routine) noexcept {
    detail::RoutineWait& wait = routine.promise().wait;
    // Cleared as a whole, so nothing of an earlier wait stays behind.
    wait = {};
    wait.kind = detail::RoutineWait::Kind::Condition;
    // Moved into the promise: the awaiter itself is a temporary of the co_await expression.
    wait.condition = std::move(condition);
}

}  // namespace Engine
