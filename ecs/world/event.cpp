#include "ecs/world/event.h"

#include <algorithm>

namespace Zelto::Ecs {

Event::Subscription Event::Subscribe(std::function<void()> handler) {
    handlers.push_back({next, std::move(handler)});
    return next++;
}

void Event::Unsubscribe(Subscription subscription) {
    std::erase_if(handlers, [subscription](const Handler& h) { return h.subscription == subscription; });
}

void Event::Raise() {
    // Subscribers may subscribe or unsubscribe while the event runs: walk a snapshot of the ids.
    std::vector<Subscription> order;
    order.reserve(handlers.size());
    for (const Handler& h : handlers) {
        order.push_back(h.subscription);
    }
    for (Subscription subscription : order) {
        auto it = std::find_if(handlers.begin(), handlers.end(),
                               [subscription](const Handler& h) { return h.subscription == subscription; });
        if (it != handlers.end()) {
            std::function<void()> handler = it->handler;
            handler();
        }
    }
}

}  // namespace Zelto::Ecs
