#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

/// Names one listener of a ClickEvent, for its removal. Ids are unique in the process, so removing an
/// id from the wrong event removes nothing.
enum class ListenerId : std::uint64_t { None = 0 };

/// What a button does when clicked: listeners called in the order they were added. Listeners may be
/// added and removed at any time, also by a listener while the event runs: one removed during a run
/// is not called afterwards in that run, one added during a run is called from the next run on.
class ClickEvent {
  public:
    ClickEvent() = default;
    /// Listeners often hold the object that owns the event; copies would call them twice.
    ClickEvent(const ClickEvent&) = delete;
    ClickEvent& operator=(const ClickEvent&) = delete;
    ~ClickEvent();

    /// Adds `listener` last; its id removes it again.
    ListenerId AddListener(std::function<void()> listener);
    /// Removes the listener with `id`; false (and nothing changes) when this event has none.
    bool RemoveListener(ListenerId id);
    void RemoveAllListeners();
    /// Listeners still to be called by the next run.
    [[nodiscard]] int listenerCount() const noexcept;

    /// Calls every listener in order. An exception escaping one is logged (with `owner` in the message)
    /// and counted, and the others still run.
    void Invoke(const std::string& owner = "click listener");

  private:
    struct Listener {
        ListenerId id = ListenerId::None;
        std::function<void()> call;
        /// Removed while a run was going on: skipped, and erased when the run ends.
        bool removed = false;
    };

    void EraseRemoved();

    std::vector<Listener> listeners_;
    /// Runs going on (a listener may run the event again).
    int running_ = 0;
};

}  // namespace Engine
