/*
 * Parks a waiting routine on a condition that shares ownership of the load's state; await_ready
 * lets a default operation through before that.
 */
#include "engine/assets/async_operation.h"

namespace Engine {

const std::string& AsyncOperation::error() const noexcept {
    static const std::string none;
    return state_ ? state_->error : none;
}

void AsyncOperation::await_suspend(Routine::Handle routine) const {
    detail::RoutineWait& wait = routine.promise().wait;
    wait = {};
    wait.kind = detail::RoutineWait::Kind::Condition;
    wait.condition = [state = state_] { return state->done; };
}

}  // namespace Engine
