#pragma once

#include "engine/scene/routine.h"

#include <memory>
#include <string>

namespace Engine {

namespace detail {

/// What an AsyncOperation shows; shared by the operation's copies and the engine.
struct AsyncOperationState {
    bool done = false;
    bool succeeded = false;
    /// The logged message of a failed operation.
    std::string error;
};

}  // namespace detail

/// A scene load under way (SceneManager::LoadSceneAsync). Copies share it. Poll `isDone()`, or wait
/// in a routine with `co_await operation` (resumed in the routine pass of the frame in which it
/// completes). A failed load is done too: `succeeded()` is false then, and `error()` says why. A
/// default operation refers to no load and counts as done, without success.
class AsyncOperation {
  public:
    AsyncOperation() = default;

    [[nodiscard]] bool isDone() const noexcept { return !state_ || state_->done; }
    /// True once done, when the load went through.
    [[nodiscard]] bool succeeded() const noexcept { return state_ && state_->succeeded; }
    /// Why a failed load failed (the message that was logged); empty otherwise.
    [[nodiscard]] const std::string& error() const noexcept;

    [[nodiscard]] bool await_ready() const noexcept { return isDone(); }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}

  private:
    friend class SceneManager;
    explicit AsyncOperation(std::shared_ptr<detail::AsyncOperationState> state) : state_(std::move(state)) {}

    std::shared_ptr<detail::AsyncOperationState> state_;
};

}  // namespace Engine
