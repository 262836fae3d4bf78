#include "ecs/world/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zelto::Ecs {
namespace {

TEST(Event, SubscribersRunOncePerRaiseInSubscriptionOrderUntilUnsubscribed) {
    Event event;
    std::vector<std::string> log;
    const Event::Subscription a = event.Subscribe([&] { log.push_back("a"); });
    event.Subscribe([&] { log.push_back("b"); });
    event.Raise();
    event.Unsubscribe(a);
    event.Unsubscribe(a);  // an unknown subscription is ignored
    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "b"}));
    EXPECT_EQ(event.subscriberCount(), 1);
}

// The raise walks the subscribers it started with: one subscribed during the raise waits for the next,
// and one unsubscribed before its turn does not run, so a handler may drop another whose owner it is
// about to destroy.
TEST(Event, HandlerThatUnsubscribesAnotherAndSubscribesANewOneDuringARaise) {
    Event event;
    std::vector<std::string> log;
    Event::Subscription later = 0;
    bool subscribedNew = false;
    event.Subscribe([&] {
        log.push_back("first");
        event.Unsubscribe(later);
        if (!subscribedNew) {
            subscribedNew = true;
            event.Subscribe([&] { log.push_back("new"); });
        }
    });
    event.Subscribe([&] { log.push_back("second"); });
    later = event.Subscribe([&] { log.push_back("dropped"); });
    event.Subscribe([&] { log.push_back("last"); });

    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "last"}));
    log.clear();
    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "last", "new"}));
}

TEST(Event, HandlerThatUnsubscribesItselfFinishesItsRun) {
    Event event;
    int runs = 0;
    Event::Subscription self = 0;
    self = event.Subscribe([&] {
        event.Unsubscribe(self);
        ++runs;
    });
    event.Raise();
    event.Raise();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(event.subscriberCount(), 0);
}

}  // namespace
}  // namespace Zelto::Ecs
