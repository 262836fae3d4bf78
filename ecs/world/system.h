#pragma once

#include "ecs/storage/dynamic_array.h"
#include "ecs/world/injected.h"
#include "ecs/world/world.h"

#include <functional>
#include <vector>

namespace Zelto::Ecs {

/// One pending delayed call of a system.
struct DelayedAction {
    /// Seconds left before the call.
    float timer;
    std::function<void()> action;
};

/// Base of every system. A system holds its filters and shared records in `Injected` fields, which
/// the manager fills at start-up, and acts on the world from its callbacks. Systems are owned by their
/// manager and never copied or moved: their injected fields are registered by address.
class System {
  public:
    System(const System&) = delete;
    System& operator=(const System&) = delete;
    virtual ~System();

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}

    /// Runs `action` in the manager's `Update` in which `duration` seconds of frame time have passed:
    /// each update subtracts `DTime::deltaTime` first, then runs the action once the time left is 0 or
    /// less. Delayed calls keep running while the system is inactive.
    void CallLater(float duration, std::function<void()> action);

    /// Queues an event entity holding `event`; see `SystemManager::SendEvent`.
    template <Component T>
    void SendEvent(T event);

    /// The fields to fill at start-up, in declaration order (the base's first).
    [[nodiscard]] const std::vector<detail::InjectedField>& injectedFields() const noexcept {
        return fields_;
    }

  private:
    friend void detail::RegisterInjectedField(System& owner, detail::InjectedField field);
    // Declared first: the fields below register into it as they are constructed.
    std::vector<detail::InjectedField> fields_;

  public:
    /// Group bits; 0 means in no group, never switched by `EnableSystems`/`DisableSystems`.
    int groupFlags = 0;
    /// Callbacks run only while true.
    bool active = true;
    /// The manager's world, set at registration; not owned.
    Injected<World> world;
    /// Pending delayed calls, in no particular order; the manager ticks them.
    DynamicArray<DelayedAction> callLaterActions{CallLaterCapacity};
    /// Set at registration; not owned.
    Injected<SystemManager> manager;

  protected:
    // Out of line, where the `SystemManager` that `manager` may be filled with is complete.
    System();

  private:
    static constexpr int CallLaterCapacity = 8;
};

namespace detail {

template <class T>
void InjectInto(void* field, InjectionSource& source) {
    T*& target = *static_cast<T**>(field);
    if constexpr (IsTypedFilter<T>) {
        target = &source.injectionWorld().GetFilter<T>();
    } else if (T* match = source.FindRegistration<T>()) {
        target = match;
    }
}

}  // namespace detail

}  // namespace Zelto::Ecs
