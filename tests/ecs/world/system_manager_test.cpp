/*
 * Checks the system manager: the order of its passes, group switches, delayed calls, one-update
 * events and field injection. The manager owns its systems and runs a pass over them in list
 * order, skipping the callbacks of inactive ones. Awake fills the injected fields before it calls
 * the systems, and Update works through a system's delayed calls before that system's own Update.
 * Recording systems write to a log that the tests compare with the expected order. Frame time
 * comes from the static DTime::deltaTime, which a test sets before Update.
 */
#include "ecs/world/system_manager.h"

#include "ecs/errors.h"
#include "ecs/world/dtime.h"
#include "tests/support/assertion_failure.h"
#include "tests/support/test_resets.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Zelto::Ecs {
namespace {

// Delta time is static and would carry over from one test to the next without this reset.
const bool registered = TestSupport::ResetBeforeEachTest([] { DTime::ResetForTests(); });

struct Pos {
    int value;
};
struct Tick {
    int value;
};

// Writes "<name>.<callback>" to a shared log for every callback.
class Recording : public System {
  public:
    // Keeps a pointer to the log, so the log must outlive the last callback of the system.
    Recording(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(&log) {}
    void Awake() override { Write("Awake"); }
    void Start() override { Write("Start"); }
    void Update() override { Write("Update"); }
    void FixedUpdate() override { Write("FixedUpdate"); }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDestroy() override { Write("OnDestroy"); }
    void Write(const std::string& what) const { log->push_back(name + "." + what); }

    std::string name;
    std::vector<std::string>* log;
};

class ManagerTest : public testing::Test {
  protected:
    Recording& Add(const std::string& name, int groups) {
        // Ownership passes to the manager, and the returned reference is valid for as long as the
        // manager keeps the system.
        return manager.AddSystem(std::make_unique<Recording>(name, log), groups);
    }
    void Frame(float dt) {
        DTime::deltaTime = dt;
        manager.Update();
    }

    // The order matters for teardown: members are destroyed in reverse, so the manager goes before
    // the world it is subscribed to, and both go before the log the systems write to.
    std::vector<std::string> log;
    World world;
    SystemManager manager{world};
};

TEST_F(ManagerTest, PassesRunActiveSystemsInListOrderAndTeardownRunsAll) {
    Recording& a = Add("a", 0);
    Recording& b = Add("b", 2);
    manager.InsertSystem(std::make_unique<Recording>("first", log), 0, 0);
    EXPECT_EQ(a.world.Get(), &world);
    EXPECT_EQ(b.manager.Get(), &manager);
    EXPECT_EQ(b.groupFlags, 2);
    // The list holds three systems, so index 4 lies past its end, and the refused system must
    // leave the list as it was.
    EXPECT_THROW(manager.InsertSystem(std::make_unique<Recording>("bad", log), 4, 0), IndexOutOfRangeError);
    EXPECT_EQ(manager.systems().size(), 3U);

    b.active = false;
    manager.Awake();
    manager.Start();
    manager.FixedUpdate();
    manager.Update();
    manager.LateUpdate();
    // Teardown comes from the world's destroy event and not from a manager pass, and it reaches b
    // too, although b is inactive.
    world.Destroy();
    EXPECT_EQ(log, (std::vector<std::string>{"first.Awake", "a.Awake", "first.Start", "a.Start",
                                             "first.FixedUpdate", "a.FixedUpdate", "first.Update", "a.Update",
                                             "first.LateUpdate", "a.LateUpdate", "first.OnDestroy",
                                             "a.OnDestroy", "b.OnDestroy"}));
}

TEST_F(ManagerTest, GroupsSwitchTheSystemsThatShareABit) {
    struct Case {
        const char* name;
        std::vector<std::pair<bool, int>> switches;  // (enable?, argument) in order
        std::vector<bool> active;                    // of systems with groups 0, 1, 2, 3
    };
    // A system reacts when its groups and the argument have a bit in common. Disabling 2 turns off
    // groups 2 and 3; group 0 shares no bit with any argument, so even -1 leaves it on. After -1,
    // enabling 1 brings back groups 1 and 3 but not 2.
    const Case cases[] = {
        {"disable 2", {{false, 2}}, {true, true, false, false}},
        {"disable 1|2", {{false, 3}}, {true, false, false, false}},
        {"disable 2, enable 2", {{false, 2}, {true, 2}}, {true, true, true, true}},
        {"disable all bits, enable 1", {{false, -1}, {true, 1}}, {true, true, false, true}},
        {"enable only", {{true, 2}}, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        SystemManager m(w);
        std::vector<std::string> updates;
        std::vector<Recording*> systems;
        for (int groups : {0, 1, 2, 3}) {
            systems.push_back(
                &m.AddSystem(std::make_unique<Recording>(std::to_string(groups), updates), groups));
        }
        for (const auto& [enable, argument] : c.switches) {
            if (enable) {
                m.EnableSystems(argument);
            } else {
                m.DisableSystems(argument);
            }
        }
        for (std::size_t i = 0; i < systems.size(); ++i) {
            EXPECT_EQ(systems[i]->active, c.active[i]) << "system with groups " << i;
        }
        m.Update();
        std::vector<std::string> expected;
        for (std::size_t i = 0; i < systems.size(); ++i) {
            if (c.active[i]) {
                expected.push_back(std::to_string(i) + ".Update");
            }
        }
        EXPECT_EQ(updates, expected);
    }
}

TEST_F(ManagerTest, DelayedCallsRunInTheUpdateWhereTheirTimeIsUsedUp) {
    struct Case {
        float duration;
        float deltaTime;
        int runsAtUpdate;
    };
    // An update subtracts the delta and runs the call once the rest is zero or less. For 0.5 at
    // 0.2 the rest is 0.3, 0.1 and then -0.1, so the third update runs it; at 0.25 it is exactly 0
    // at the second.
    const Case cases[] = {{0.5f, 0.2f, 3}, {0.5f, 0.25f, 2}, {0.0f, 0.0f, 1}, {-1.0f, 0.1f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << " s at " << c.deltaTime << " s per update");
        // Timers tick for inactive systems too, so both states expect the same result.
        for (bool active : {true, false}) {
            World w;
            SystemManager m(w);
            std::vector<std::string> unused;
            Recording& system = m.AddSystem(std::make_unique<Recording>("s", unused), 0);
            system.active = active;
            int ranAt = 0;
            int update = 0;
            // Captures the loop counter by reference and so records the update it ran in; ranAt
            // stays 0 if the call does not run.
            system.CallLater(c.duration, [&] { ranAt = update; });
            DTime::deltaTime = c.deltaTime;
            for (update = 1; update <= 5; ++update) {
                m.Update();
            }
            EXPECT_EQ(ranAt, c.runsAtUpdate) << (active ? "active" : "inactive") << " system";
            EXPECT_EQ(system.callLaterActions.numberOfItems, 0);
        }
    }
}

TEST_F(ManagerTest, DueCallsRunWithTheMovedEntryExaminedNext) {
    Recording& system = Add("s", 0);
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) {
        system.CallLater(0.1f, [&order, i] { order.push_back(i); });
    }
    // Call 0 runs and is removed by moving the last entry into its place, so call 2 now sits at
    // the index just examined and is looked at next; call 1 follows.
    Frame(0.1f);
    EXPECT_EQ(order, (std::vector<int>{0, 2, 1}));
}

TEST_F(ManagerTest, CallScheduledByAnActionOfTheSameSystemRunsInTheSamePass) {
    Recording& system = Add("s", 0);
    std::vector<std::string> order;
    // The pass goes on to entries added while it runs: b is due at once, and the late entry drops
    // from 1.0 to 0.5 by the same delta of 0.5 that made the first call due.
    system.CallLater(0.0f, [&] {
        order.push_back("a");
        system.CallLater(0.0f, [&] { order.push_back("b"); });
        system.CallLater(1.0f, [&] { order.push_back("late"); });
    });
    Frame(0.5f);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(system.callLaterActions[0].timer, 0.5f) << "the new entry was decremented once in that pass";
    Frame(0.5f);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "late"}));
}

TEST_F(ManagerTest, ActiveIsReadAfterTheSystemsDelayedCalls) {
    Recording& a = Add("a", 2);
    Recording& b = Add("b", 2);
    Add("c", 2);
    Recording& off = Add("off", 0);
    // Turns off a, b and c. The fourth system has no group, so it stays active here and the later
    // enable does not touch it.
    manager.DisableSystems(2);
    // The turn of a has already passed when this runs, so a waits for the next update, whereas b
    // and c still have their active check ahead of them.
    b.CallLater(0.0f, [&] { manager.EnableSystems(2); });
    off.CallLater(0.0f, [&] { off.active = false; });
    Frame(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"b.Update", "c.Update"}));
    log.clear();
    Frame(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "b.Update", "c.Update"}));
    (void)a;
}

TEST_F(ManagerTest, FailingActionStopsThePassAndRunsAgainNextUpdate) {
    Recording& a = Add("a", 0);
    Add("b", 0);
    int attempts = 0;
    a.CallLater(0.0f, [&] {
        // Throws on the first attempt only; the second attempt shows that a failed call stays in
        // the list instead of being dropped before it has succeeded.
        if (++attempts == 1) {
            throw std::runtime_error("failed");
        }
    });
    DTime::deltaTime = 0.1f;
    EXPECT_THROW(manager.Update(), std::runtime_error);
    EXPECT_TRUE(log.empty()) << "the pass stopped before any Update";
    manager.Update();
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "b.Update"}));
}

// A pass left by an exception must not leave the manager believing it is still inside the pass.
TEST_F(ManagerTest, SystemThatThrowsLeavesTheManagerOpenForRegistration) {
    struct Throwing : System {
        void Awake() override { throw std::runtime_error("awake failed"); }
        void Update() override { throw std::runtime_error("update failed"); }
    };
    manager.AddSystem(std::make_unique<Throwing>(), 0);
    EXPECT_THROW(manager.Awake(), std::runtime_error);
    // With assertions on, registration is refused during a pass, so a successful Add shows that
    // the pass was marked as ended while the exception unwound.
    EXPECT_NO_THROW(Add("after awake", 0));
    EXPECT_THROW(manager.Update(), std::runtime_error);
    EXPECT_NO_THROW(Add("after update", 0));
    EXPECT_EQ(manager.systems().size(), 3U);
}

// With a step error handler a throwing system is reported with its step, and the pass goes on.
TEST_F(ManagerTest, AStepErrorHandlerHearsOfAThrowingSystemAndThePassGoesOn) {
    struct Throwing : System {
        void Update() override { throw std::runtime_error("update failed"); }
        void LateUpdate() override { throw std::runtime_error("late failed"); }
    };
    Add("before", 0);
    Throwing& throwing = manager.AddSystem(std::make_unique<Throwing>(), 0);
    // A failing delayed call does not cost the system its Update: the two steps are reported
    // separately in the same pass.
    throwing.CallLater(0.0f, [] { throw std::runtime_error("call failed"); });
    Add("after", 0);
    std::vector<std::string> reports;
    manager.SetStepErrorHandler([&](System& system, std::string_view step, std::exception_ptr error) {
        EXPECT_EQ(&system, &throwing);
        try {
            std::rethrow_exception(error);
        } catch (const std::runtime_error& e) {
            reports.push_back(std::string(step) + ": " + e.what());
        }
    });
    manager.Awake();
    log.clear();
    manager.Update();
    manager.LateUpdate();
    EXPECT_EQ(reports, (std::vector<std::string>{"CallLater: call failed", "Update: update failed",
                                                 "LateUpdate: late failed"}));
    EXPECT_EQ(log, (std::vector<std::string>{"before.Update", "after.Update", "before.LateUpdate",
                                             "after.LateUpdate"}));
    // The throwing delayed call stays queued and runs again.
    manager.Update();
    // Three reports so far, plus one for the repeated delayed call and one for Update.
    EXPECT_EQ(reports.size(), 5U);
    EXPECT_NO_THROW(Add("registered after", 0));
}

// An observer brackets every step a pass runs, a thrown one too, and sees nothing of inactive systems.
TEST_F(ManagerTest, AStepObserverBracketsEveryStepOfThePasses) {
    struct Throwing : System {
        void Update() override { throw std::runtime_error("update failed"); }
    };
    Add("first", 1);
    manager.AddSystem(std::make_unique<Throwing>(), 0);
    Add("off", 2);
    // Without a handler the first throw would end the pass, and the systems after it would not be
    // observed.
    manager.SetStepErrorHandler([](System&, std::string_view, const std::exception_ptr&) {});
    manager.SetStepObserver([&](const System& system, std::string_view step, bool done) {
        // Throwing is not a Recording, so the cast yields null and the fallback name is used.
        const auto* recording = dynamic_cast<const Recording*>(&system);
        log.push_back(std::string(done ? "] " : "[ ") + (recording ? recording->name : "throwing") + " " +
                      std::string(step));
    });
    manager.DisableSystems(2);
    const struct {
        void (SystemManager::*pass)();
        std::vector<std::string> expected;
    } cases[] = {
        {&SystemManager::FixedUpdate,
         {"[ first FixedUpdate", "first.FixedUpdate", "] first FixedUpdate", "[ throwing FixedUpdate",
          "] throwing FixedUpdate"}},
        // Delayed calls tick on every system, active or not, each before its Update.
        {&SystemManager::Update,
         {"[ first CallLater", "] first CallLater", "[ first Update", "first.Update", "] first Update",
          "[ throwing CallLater", "] throwing CallLater", "[ throwing Update", "] throwing Update",
          "[ off CallLater", "] off CallLater"}},
    };
    for (const auto& each : cases) {
        log.clear();
        (manager.*each.pass)();
        EXPECT_EQ(log, each.expected);
    }
    // Unset, the passes run as before.
    manager.SetStepObserver({});
    log.clear();
    manager.LateUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"first.LateUpdate"}));
}

TEST_F(ManagerTest, EventEntitiesLiveForExactlyOneUpdate) {
    struct Watcher : System {
        // Filled by the manager's Awake pass, so the filter must not be used before that.
        Injected<Filter<Tick>> ticks{this};
        std::vector<int> seenInUpdate;
        std::vector<int> seenInLate;
        void Update() override {
            for (int i : *ticks) {
                seenInUpdate.push_back(ticks->Get1(i).value);
            }
        }
        void LateUpdate() override { seenInLate.push_back(ticks->NumberOfEntities()); }
    };
    Watcher& watcher = manager.AddSystem(std::make_unique<Watcher>(), 0);
    manager.Awake();
    // Events sent through a system or through the manager end up in the same filter in sending
    // order: 7, then 8.
    watcher.SendEvent(Tick{7});
    manager.SendEvent(Tick{8});
    EXPECT_TRUE(watcher.ticks->IsEmpty()) << "made at the next update";
    manager.Update();
    manager.LateUpdate();
    EXPECT_EQ(watcher.seenInUpdate, (std::vector<int>{7, 8}));
    ASSERT_EQ(watcher.ticks->NumberOfEntities(), 2);
    // The next update removes the previous events and must cope with one that is already gone. The
    // count seen in LateUpdate drops from 2 to 0.
    watcher.ticks->GetEntity(0).Destroy();  // a system may end one early
    manager.Update();
    manager.LateUpdate();
    EXPECT_EQ(watcher.seenInLate, (std::vector<int>{2, 0}));
}

// Types for the injection rules.
struct Settings {
    int value;
};
struct Base {
    virtual ~Base() = default;
    int id = 0;
};
struct Middle : Base {};
struct Derived : Middle {};

class Injectable : public System {
  public:
    Injected<Filter<Pos>> positions{this};
    Injected<Filter<Pos>::Exclude<Tick>> resting{this};
    Injected<Settings> settings{this};
    Injected<Base> base{this};
    Injected<Middle> middle{this};
    Injected<Derived> derived{this};
    // Reads the fields inside Awake itself, which proves that injection is finished before the
    // callback runs.
    void Awake() override { awakeSawFilters = positions && resting; }
    bool awakeSawFilters = false;
};

class Other : public System {
  public:
    Injected<Filter<Tick>> ticks{this};
    Injected<Filter<Pos>> positions{this};
};

TEST_F(ManagerTest, InjectionFillsFiltersByExactTypeAndRecordsByRegisteredTypeAndItsBases) {
    Injectable& first = manager.AddSystem(std::make_unique<Injectable>(), 0);
    Other& second = manager.AddSystem(std::make_unique<Other>(), 0);
    second.active = false;
    Settings settings{3};
    Middle registeredAsMiddle;
    registeredAsMiddle.id = 1;
    Middle later;
    later.id = 2;
    Derived keep;
    // A value set by hand survives because no registration fits this field.
    first.derived = &keep;
    manager.Inject<Settings>(settings);
    manager.Inject<Middle>(registeredAsMiddle);
    // The object is a Middle but is registered as Base, and the registered type decides: it could
    // fill the base field but not the middle one. For the base field it comes second, after the
    // Middle registration that also fits.
    manager.Inject<Base>(later);
    Filter<Pos> notAFilterRecord(world, 99);
    manager.Inject<Filter<Pos>>(notAFilterRecord);
    EXPECT_THROW(manager.Inject<Settings>(settings), DuplicateKeyError);

    manager.Awake();
    EXPECT_TRUE(first.awakeSawFilters);
    EXPECT_EQ(first.positions.Get(), &world.GetFilter<Filter<Pos>>()) << "the world's filter, not the record";
    EXPECT_EQ(second.positions.Get(), first.positions.Get()) << "one filter per type, shared";
    EXPECT_NE(second.ticks.Get(), nullptr) << "inactive systems are injected too";
    EXPECT_EQ(first.settings.Get(), &settings);
    EXPECT_EQ(first.base.Get(), &registeredAsMiddle) << "the earlier fitting registration wins";
    EXPECT_EQ(first.middle.Get(), &registeredAsMiddle);
    EXPECT_EQ(first.derived.Get(), &keep) << "a base registration does not fill a derived field";
    EXPECT_EQ(first.world.Get(), &world);

    // Filters are made in the order the injection meets them.
    EXPECT_EQ(first.positions->filterIdx, 0);
    EXPECT_EQ(first.resting->filterIdx, 1);
    // The second system's positions field finds the first filter again and makes none, so index 2
    // goes to its ticks filter.
    EXPECT_EQ(second.ticks->filterIdx, 2);
}

TEST_F(ManagerTest, ARecordRegisteredUnderWorldReplacesEverySystemsWorld) {
    Recording& system = Add("s", 0);
    World other;
    // A system gets the manager's own world when it is added; this registration overrides it at
    // Awake.
    manager.Inject<World>(other);
    manager.Awake();
    EXPECT_EQ(system.world.Get(), &other);
    EXPECT_EQ(system.manager.Get(), &manager);
}

TEST_F(ManagerTest, SystemAddedAfterAwakeGetsNoInjectionAndNoAwakeButLaterPasses) {
    manager.Awake();
    // Injection is part of the Awake pass, so a system added later keeps empty fields, apart from
    // world and manager, which are set on adding.
    Other& late = manager.AddSystem(std::make_unique<Other>(), 0);
    Recording& recorded = Add("late", 0);
    EXPECT_EQ(late.ticks.Get(), nullptr);
    manager.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"late.Update"}));
    (void)recorded;
}

#ifndef NDEBUG
TEST_F(ManagerTest, RegistrationDuringAPassAndMissingPartsAreRefused) {
    struct AddsInUpdate : System {
        SystemManager* target = nullptr;
        // Growing the list while the pass walks it is refused, and the assertion comes before the
        // list changes.
        void Update() override { target->AddSystem(std::make_unique<AddsInUpdate>(), 0); }
    };
    AddsInUpdate& adding = manager.AddSystem(std::make_unique<AddsInUpdate>(), 0);
    adding.target = &manager;
    EXPECT_THROW(manager.Update(), TestSupport::AssertionFailure);
    EXPECT_EQ(manager.systems().size(), 1U) << "nothing was added during the pass";

    EXPECT_THROW(manager.AddSystem(std::unique_ptr<Recording>(), 0), TestSupport::AssertionFailure);
    EXPECT_THROW(adding.CallLater(1.0f, nullptr), TestSupport::AssertionFailure);
    // This system is not added to a manager, so nothing fills its fields, and using one must
    // assert instead of following a null pointer.
    Other unfilled;
    EXPECT_THROW((void)unfilled.ticks->NumberOfEntities(), TestSupport::AssertionFailure);
}
#endif

TEST(SystemManager, ManagerDestroyedBeforeItsWorldLeavesNoSubscription) {
    World world;
    {
        SystemManager manager(world);
        // The manager subscribes on construction and unsubscribes on destruction. A subscription
        // left behind would make the Destroy below call into a manager that no longer exists.
        EXPECT_EQ(world.OnDestroy.subscriberCount(), 1);
    }
    EXPECT_EQ(world.OnDestroy.subscriberCount(), 0);
    world.Destroy();
}

}  // namespace
}  // namespace Zelto::Ecs
