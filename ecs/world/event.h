#pragma once

#include <functional>
#include <vector>

namespace Zelto::Ecs {

/// A parameterless event: subscribers run once per raise, in subscription order.
class Event {
  public:
    using Subscription = int;

    /// Adds `handler`; the returned subscription removes it again.
    Subscription Subscribe(std::function<void()> handler);
    /// Removes a subscription; unknown ones are ignored.
    void Unsubscribe(Subscription subscription);
    /// Runs every subscriber that is subscribed when the raise starts and still is when its turn comes.
    void Raise();

    [[nodiscard]] int subscriberCount() const noexcept { return static_cast<int>(handlers_.size()); }

  private:
    struct Handler {
        Subscription subscription;
        std::function<void()> handler;
    };
    std::vector<Handler> handlers_;
    Subscription next_ = 0;
};

}  // namespace Zelto::Ecs
