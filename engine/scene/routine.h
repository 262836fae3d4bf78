#pragma once

#include "engine/scene/fwd.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace Engine {

namespace detail {

/// What a suspended routine waits for; the frame loop tests it once per frame.
struct RoutineWait {
    enum class Kind : std::uint8_t { NextFrame, Seconds, Condition, Routine };
    Kind kind = Kind::NextFrame;
    /// Kind::Seconds: frame time still to pass.
    float seconds = 0.0f;
    /// Kind::Condition: resumes once it returns true.
    std::function<bool()> condition;
    /// Kind::Routine: the id of the routine awaited.
    std::uint64_t routine = 0;
};

}  // namespace detail

/// A frame-by-frame routine: the return type of a coroutine that `Behaviour::StartRoutine` runs.
///   Routine Blink() { while (true) { Toggle(); co_await WaitFor(0.5f); } }
/// A routine waits with `co_await NextFrame()`, `co_await WaitFor(seconds)`, `co_await
/// WaitUntil(condition)` or `co_await handle` (another started routine). A `Routine` that is never
/// started frees its coroutine without running it.
class Routine {
  public:
    struct promise_type {
        Routine get_return_object() noexcept {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        detail::RoutineWait wait;
        /// An exception that ended the routine, reported by the frame loop.
        std::exception_ptr exception;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

  private:
    friend class detail::Routines;
    explicit Routine(Handle handle) noexcept : handle_(handle) {}

    /// Owned until StartRoutine hands it to the frame loop.
    Handle handle_;
};

/// A started routine. `co_await handle` inside another routine waits until it ends: it goes on at
/// once when the routine has already ended, right after the routine's last step when it finishes, and
/// in the next frame when it is stopped. A default handle refers to no routine and counts as ended.
class RoutineHandle {
  public:
    RoutineHandle() noexcept = default;

    /// True once the routine has finished or been stopped.
    [[nodiscard]] bool isDone() const noexcept;

    [[nodiscard]] bool await_ready() const noexcept { return isDone(); }
    void await_suspend(Routine::Handle waiter) const noexcept;
    void await_resume() const noexcept {}

  private:
    friend class detail::Routines;
    explicit RoutineHandle(std::uint64_t id) noexcept : id_(id) {}

    std::uint64_t id_ = 0;
};

/// Waits until the next frame's routine pass.
struct NextFrame {
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits until `seconds` of frame time (Time::deltaTime of the frames after this one) have passed; 0
/// or less waits one frame.
struct WaitFor {
    explicit WaitFor(float seconds) noexcept : seconds(seconds) {}
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}

    float seconds;
};

/// Waits until `condition` returns true, testing it once per frame from the next frame on. An
/// exception from the condition ends the routine and is reported like one from its body.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> condition) noexcept : condition(std::move(condition)) {}
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) noexcept;
    void await_resume() const noexcept {}

    std::function<bool()> condition;
};

}  // namespace Engine
