#pragma once

#include "base/assert.h"
#include "ecs/world/event.h"
#include "ecs/world/system.h"
#include "ecs/world/world.h"

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace Zelto::Ecs {

namespace detail {
[[noreturn]] void ThrowDuplicateInjection(std::type_index type);
[[noreturn]] void ThrowInsertPosition(int idx, int count);
}  // namespace detail

/// The ordered systems of one world. It gives each system its groups, fills the systems' injected
/// fields once (`Awake`), and runs one callback on every system, in list order, per entry point.
/// `Update` also runs the systems' delayed calls and the event entities that live for one update.
/// Owns its systems; the world must outlive it. Passes must not add systems.
class SystemManager final : private detail::InjectionSource {
  public:
    /// Makes one event entity from the world.
    using CreateEvent = std::function<Entity(World&)>;
    /// Told when a system's step throws: the system, the step ("Update", "CallLater", ...) and the
    /// exception. The pass then goes on with the next system.
    using StepErrorHandler =
        std::function<void(System& system, std::string_view step, std::exception_ptr error)>;
    /// Told just before (`done` false) and just after (`done` true, also when it threw) each step a
    /// pass runs on a system: what a profiler needs to time the systems.
    using StepObserver = std::function<void(const System& system, std::string_view step, bool done)>;

    /// Subscribes the manager's teardown (every system's `OnDestroy`) to the world's destroy event.
    explicit SystemManager(World& world);
    SystemManager(const SystemManager&) = delete;
    SystemManager& operator=(const SystemManager&) = delete;
    /// Unsubscribes from the world's destroy event.
    ~SystemManager();

    /// Appends `system` with the given group bits, gives it this manager and world, and returns it.
    template <std::derived_from<System> T>
    T& AddSystem(std::unique_ptr<T> system, int systemGroupFlags) {
        return InsertSystem(std::move(system), static_cast<int>(systems_.size()), systemGroupFlags);
    }

    /// As `AddSystem`, at position `idx` (0 to the count; later systems move back). Raises
    /// `IndexOutOfRangeError` for another position, leaving the list as it was.
    template <std::derived_from<System> T>
    T& InsertSystem(std::unique_ptr<T> system, int idx, int systemGroupFlags) {
        ZELTO_ASSERT(system != nullptr, "a system to register");
        ZELTO_ASSERT(!walking_, "systems are not registered during a pass");
        if (idx < 0 || idx > static_cast<int>(systems_.size())) {
            detail::ThrowInsertPosition(idx, static_cast<int>(systems_.size()));
        }
        T& added = *system;
        Register(added, systemGroupFlags);
        systems_.insert(systems_.begin() + idx, std::move(system));
        return added;
    }

    /// Registers `o` under the type `T` (not its run-time type) for injection. A second registration
    /// under the same `T` raises `DuplicateKeyError` and leaves the first. The object stays owned by
    /// the caller and must outlive the manager's systems.
    template <class T>
    void Inject(T& o) {
        const std::type_index type(typeid(T));
        for (const Registration& r : injections) {
            if (r.type == type) {
                detail::ThrowDuplicateInjection(type);
            }
        }
        injections.push_back({type, &o, [](void* object) { throw static_cast<T*>(object); }});
        ForgetFoundRegistrations();
    }

    /// Fills every system's injected fields (active or not, in list order), then runs the active
    /// systems' `Awake`. Called once.
    void Awake();
    void Start();
    /// Destroys the previous update's event entities, makes the queued ones, then for each system in
    /// list order ticks its delayed calls and, when active, runs its `Update`.
    void Update();
    void FixedUpdate();
    void LateUpdate();

    /// Switches on every system whose group bits share a bit with `singleFlag`.
    void EnableSystems(int singleFlag);
    /// Switches off every system whose group bits share a bit with `systemGroupFlags`.
    void DisableSystems(int systemGroupFlags);

    /// Queues an entity holding `event`: made at the start of the next `Update`, after the previous
    /// update's event entities are destroyed, and destroyed at the start of the one after.
    template <Component T>
    void SendEvent(T event) {
        createEvents.push_back([event = std::move(event)](World& w) {
            const Entity e = w.NewEntity();
            e.AddComponent<T>() = event;
            return e;
        });
    }

    /// Lets a pass go on past a system whose step throws, telling `handler` (an empty one restores the
    /// default: the exception leaves the pass, and the systems after it miss that step).
    void SetStepErrorHandler(StepErrorHandler handler) { stepErrorHandler_ = std::move(handler); }

    /// Watches every system step of the passes (an empty one, the default, stops watching).
    void SetStepObserver(StepObserver observer) { stepObserver_ = std::move(observer); }

    /// The systems in run order.
    [[nodiscard]] const std::vector<std::unique_ptr<System>>& systems() const noexcept { return systems_; }

  private:
    struct Registration {
        std::type_index type;
        void* object;
        // Throws `object` as a pointer of the registered type.
        void (*throwAsRegistered)(void* object);
    };

    void Register(System& system, int systemGroupFlags);
    void HandleInjections();
    void OnDestroy();
    static void TickDelayedCalls(System& system);
    // Runs `step` on every system that is active when the pass reaches it.
    void Pass(void (System::*step)(), std::string_view stepName);
    // Says a watched step is over as it leaves, thrown or not.
    class ObservedStep {
      public:
        ObservedStep(const StepObserver& observer, const System& system, std::string_view step)
            : observer_(observer), system_(system), step_(step) {
            observer_(system_, step_, false);
        }
        ~ObservedStep() {
            if (observer_) {
                observer_(system_, step_, true);
            }
        }
        ObservedStep(const ObservedStep&) = delete;
        ObservedStep& operator=(const ObservedStep&) = delete;

      private:
        const StepObserver& observer_;
        const System& system_;
        std::string_view step_;
    };

    // Runs `step(system)`, watched when an observer is set.
    template <class Step>
    void RunStep(System& system, std::string_view stepName, const Step& step) {
        if (!stepObserver_) {
            RunHandled(system, stepName, step);
            return;
        }
        const ObservedStep observed(stepObserver_, system, stepName);
        RunHandled(system, stepName, step);
    }
    // Runs `step(system)`, handing an escaping exception to the step error handler when there is one.
    template <class Step>
    void RunHandled(System& system, std::string_view stepName, const Step& step) {
        if (!stepErrorHandler_) {
            step(system);
            return;
        }
        try {
            step(system);
        } catch (...) {
            stepErrorHandler_(system, stepName, std::current_exception());
        }
    }

    World& injectionWorld() override { return *world; }
    bool ThrowRegistration(int index) override;

    World* world;
    std::vector<std::unique_ptr<System>> systems_;
    std::vector<Registration> injections;
    std::vector<CreateEvent> createEvents;
    std::vector<Entity> eventEntities;
    Event::Subscription destroySubscription_;
    StepErrorHandler stepErrorHandler_;
    StepObserver stepObserver_;
    bool walking_ = false;
};

template <Component T>
void System::SendEvent(T event) {
    manager->SendEvent(std::move(event));
}

}  // namespace Zelto::Ecs
