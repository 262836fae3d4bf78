/*
 * Keeps handlers in subscription order under increasing ids and raises them by id, not position,
 * so the list may change meanwhile.
 */
#include "ecs/world/event.h"

#include <algorithm>

namespace Zelto::Ecs {

Event::Subscription Event::Subscribe(std::function<void()> handler) {
    handlers_.push_back({next_, std::move(handler)});
    return next_++;
}

void Event::Unsubscribe(Subscription subscription) {
    std::erase_if(handlers_, [subscription](const Handler& h) { return h.subscription == subscription; });
}

void Event::Raise() {
    // Subscribers may subscribe or unsubscribe while the event runs: walk a snapshot of the ids.
    std::vector<Subscription> order;
    order.reserve(handlers_.size());
    for (const Handler& h : handlers_) {
        order.push_back(h.subscription);
    }
    for (Subscription subscription : order) {
        auto it = std::find_if(handlers_.begin(), handlers_.end(),
                               [subscription](const Handler& h) { return h.subscription == subscription; });
        // Not found means an earlier handler of this raise unsubscribed it.
        if (it != handlers_.end()) {
            // Runs a copy, since the handler may change `handlers_` and so move or destroy the
            // stored function.
            std::function<void()> handler = it->handler;
            handler();
        }
    }
}

}  // namespace Zelto::Ecs
