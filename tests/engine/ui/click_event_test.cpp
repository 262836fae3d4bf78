/*
 * Checks an event that keeps a list of listeners and calls them in the order they were added.
 * AddListener returns an id that RemoveListener takes back, and Invoke runs the list even while
 * listeners change it or start it again. The tests write each call into a vector and compare the
 * sequence. A listener that throws is logged and counted, and the rest still run.
 */
#include "engine/ui/click_event.h"

#include "engine/core/log.h"
#include "engine/scene/callbacks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

TEST(ClickEvent, CallsListenersInTheOrderTheyWereAdded) {
    ClickEvent event;
    std::vector<std::string> calls;
    const ListenerId a = event.AddListener([&] { calls.push_back("a"); });
    const ListenerId b = event.AddListener([&] { calls.push_back("b"); });
    event.AddListener([&] { calls.push_back("c"); });
    EXPECT_NE(a, b);
    EXPECT_EQ(event.listenerCount(), 3);

    event.Invoke();
    EXPECT_THAT(calls, ElementsAre("a", "b", "c"));

    calls.clear();
    EXPECT_TRUE(event.RemoveListener(b));
    EXPECT_FALSE(event.RemoveListener(b)) << "removed already";
    event.Invoke();
    EXPECT_THAT(calls, ElementsAre("a", "c"));
}

TEST(ClickEvent, RemovesNothingForTheIdOfAnotherEvent) {
    ClickEvent first;
    ClickEvent second;
    const ListenerId id = first.AddListener([] {});
    second.AddListener([] {});
    // Both ids belong to the first listener of their event, so an id that was just a position in
    // the list would wrongly match here.
    EXPECT_FALSE(second.RemoveListener(id));
    EXPECT_FALSE(second.RemoveListener(ListenerId::None));
    EXPECT_EQ(second.listenerCount(), 1);
}

TEST(ClickEvent, TakesListenersAddedAndRemovedWhileItRuns) {
    struct Case {
        const char* name;
        /// What listener 1 (of three) does while it runs.
        std::function<void(ClickEvent&, std::vector<ListenerId>&, std::vector<std::string>&)> act;
        std::vector<std::string> firstRun;
        // Calls made by a second Invoke, which shows what the change left behind.
        std::vector<std::string> secondRun;
    };
    // Removal takes effect at once for listeners not yet reached, so removing 2 from within 1
    // gives "0", "1". An added listener waits for the next run.
    const Case cases[] = {
        {"removes a later listener",
         [](ClickEvent& e, std::vector<ListenerId>& ids, auto&) { e.RemoveListener(ids[2]); },
         {"0", "1"},
         {"0", "1"}},
        {"removes itself",
         [](ClickEvent& e, std::vector<ListenerId>& ids, auto&) { e.RemoveListener(ids[1]); },
         {"0", "1", "2"},
         {"0", "2"}},
        {"removes an earlier listener",
         [](ClickEvent& e, std::vector<ListenerId>& ids, auto&) { e.RemoveListener(ids[0]); },
         {"0", "1", "2"},
         {"1", "2"}},
        {"removes every listener",
         [](ClickEvent& e, auto&, auto&) { e.RemoveAllListeners(); },
         {"0", "1"},
         {}},
        {"adds a listener",
         [](ClickEvent& e, std::vector<ListenerId>& ids, std::vector<std::string>& calls) {
             // Listener 1 acts again in the second run. The size check limits it to one addition,
             // since ids then holds four entries.
             if (ids.size() == 3) {
                 ids.push_back(e.AddListener([&calls] { calls.push_back("added"); }));
             }
         },
         {"0", "1", "2"},
         {"0", "1", "2", "added"}},
        {"runs the event again",
         [](ClickEvent& e, std::vector<ListenerId>& ids, auto&) {
             if (ids.size() == 3) {
                 // This must come before Invoke: the nested run calls listener 1 again, and
                 // without the longer list it would recurse without end. The outer run then
                 // resumes, finds listener 2 removed and stops, giving "0", "1", "0", "1".
                 ids.push_back(ListenerId::None);  // once
                 e.RemoveListener(ids[2]);
                 e.Invoke();
             }
         },
         {"0", "1", "0", "1"},
         {"0", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClickEvent event;
        std::vector<ListenerId> ids;
        std::vector<std::string> calls;
        ids.push_back(event.AddListener([&] { calls.push_back("0"); }));
        // Captures ids by reference, because the id of listener 2 is added only after this lambda
        // is registered.
        ids.push_back(event.AddListener([&] {
            calls.push_back("1");
            c.act(event, ids, calls);
        }));
        ids.push_back(event.AddListener([&] { calls.push_back("2"); }));

        event.Invoke();
        EXPECT_THAT(calls, ElementsAreArray(c.firstRun));
        calls.clear();
        event.Invoke();
        EXPECT_THAT(calls, ElementsAreArray(c.secondRun));
        // Each remaining listener writes one entry per run, so the length of the second run is
        // also the listener count.
        EXPECT_EQ(event.listenerCount(), static_cast<int>(c.secondRun.size()));
    }
}

TEST(ClickEvent, LogsAListenerThatThrowsAndCallsTheOthers) {
    const LogCapture log;
    // The counter is shared by the whole program, so the test compares against its value before
    // the event ran.
    const int errorsBefore = CallbackErrorCount();
    ClickEvent event;
    std::vector<std::string> calls;
    event.AddListener([] { throw std::runtime_error("out of paper"); });
    event.AddListener([&] { calls.push_back("after"); });

    // The text given to Invoke names the source and becomes the start of the log message if a
    // listener throws.
    event.Invoke("click listener of Button on /HUD/Pause");

    EXPECT_THAT(calls, ElementsAre("after"));
    EXPECT_EQ(CallbackErrorCount(), errorsBefore + 1);
    EXPECT_THAT(log.Messages(LogLevel::Error),
                ElementsAre("click listener of Button on /HUD/Pause threw: out of paper"));
}

}  // namespace
}  // namespace Engine
