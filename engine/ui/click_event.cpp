#include "engine/ui/click_event.h"

#include "engine/scene/callbacks.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace Engine {
namespace {

/// Counts for the whole process, so an id never names two listeners.
ListenerId NextId() noexcept {
    static std::uint64_t last = 0;
    return static_cast<ListenerId>(++last);
}

}  // namespace

ClickEvent::~ClickEvent() = default;

ListenerId ClickEvent::AddListener(std::function<void()> listener) {
    const ListenerId id = NextId();
    listeners_.push_back({id, std::move(listener), false});
    return id;
}

bool ClickEvent::RemoveListener(ListenerId id) {
    const auto found = std::ranges::find_if(
        listeners_, [id](const Listener& listener) { return listener.id == id && !listener.removed; });
    if (found == listeners_.end()) {
        return false;
    }
    if (running_ > 0) {
        // Marked, not erased: the run going on walks the list by index.
        found->removed = true;
    } else {
        listeners_.erase(found);
    }
    return true;
}

void ClickEvent::RemoveAllListeners() {
    if (running_ > 0) {
        for (Listener& listener : listeners_) {
            listener.removed = true;
        }
    } else {
        listeners_.clear();
    }
}

int ClickEvent::listenerCount() const noexcept {
    return static_cast<int>(std::ranges::count(listeners_, false, &Listener::removed));
}

void ClickEvent::Invoke(const std::string& owner) {
    /// Counts the run while it lasts; the last one to end erases what was removed meanwhile.
    struct Run {
        ClickEvent& event;
        explicit Run(ClickEvent& running) : event(running) { ++event.running_; }
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;
        ~Run() {
            if (--event.running_ == 0) {
                event.EraseRemoved();
            }
        }
    };
    const Run run(*this);
    // Listeners added from here on wait for the next run. Indexing, since adding may grow the list.
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!listeners_[i].removed) {
            // A copy: the listener may add listeners, and so move the list, while it runs.
            const std::function<void()> call = listeners_[i].call;
            InvokeGuarded(owner, call);
        }
    }
}

void ClickEvent::EraseRemoved() {
    std::erase_if(listeners_, [](const Listener& listener) { return listener.removed; });
}

}  // namespace Engine
