#include "ecs/world/system_manager.h"

#include "ecs/errors.h"
#include "ecs/world/dtime.h"

#include <string>

namespace Zelto::Ecs {

namespace {

// Marks a pass over the systems for its whole extent, also when a system's callback throws out of it.
// Restores the flag as it found it, so a pass inside a pass (teardown raised from an update) leaves the
// outer one marked.
class PassGuard {
  public:
    explicit PassGuard(bool& walking) : walking_(walking), outer_(walking) { walking = true; }
    PassGuard(const PassGuard&) = delete;
    PassGuard& operator=(const PassGuard&) = delete;
    ~PassGuard() { walking_ = outer_; }

  private:
    bool& walking_;
    bool outer_;
};

}  // namespace

namespace detail {

void ThrowDuplicateInjection(std::type_index type) {
    throw DuplicateKeyError(std::string("an object is registered for injection under ") + type.name() +
                            " already");
}

void ThrowInsertPosition(int idx, int count) {
    throw IndexOutOfRangeError(idx, count + 1);
}

}  // namespace detail

SystemManager::SystemManager(World& world)
    : world(&world), destroySubscription_(world.OnDestroy.Subscribe([this] { OnDestroy(); })) {}

SystemManager::~SystemManager() {
    world->OnDestroy.Unsubscribe(destroySubscription_);
}

void SystemManager::Register(System& system, int systemGroupFlags) {
    system.manager = this;
    system.world = world;
    system.groupFlags = systemGroupFlags;
}

bool SystemManager::ThrowRegistration(int index) {
    if (index >= static_cast<int>(injections.size())) {
        return false;
    }
    const Registration& r = injections[static_cast<std::size_t>(index)];
    r.throwAsRegistered(r.object);
    return true;
}

void SystemManager::HandleInjections() {
    for (const auto& system : systems_) {
        for (const detail::InjectedField& field : system->injectedFields()) {
            field.inject(field.field, *this);
        }
    }
}

void SystemManager::Pass(void (System::*step)(), std::string_view stepName) {
    const PassGuard inPass(walking_);
    for (const auto& system : systems_) {
        if (system->active) {
            RunStep(*system, stepName, [step](System& s) { (s.*step)(); });
        }
    }
}

void SystemManager::Awake() {
    HandleInjections();
    Pass(&System::Awake, "Awake");
}

void SystemManager::Start() {
    Pass(&System::Start, "Start");
}

void SystemManager::FixedUpdate() {
    Pass(&System::FixedUpdate, "FixedUpdate");
}

void SystemManager::LateUpdate() {
    Pass(&System::LateUpdate, "LateUpdate");
}

void SystemManager::Update() {
    for (const Entity& e : eventEntities) {
        e.Destroy();
    }
    eventEntities.clear();
    // Creators queued while these run wait for the next update.
    std::vector<CreateEvent> creators = std::exchange(createEvents, {});
    for (const CreateEvent& create : creators) {
        eventEntities.push_back(create(*world));
    }

    const PassGuard inPass(walking_);
    for (const auto& system : systems_) {
        RunStep(*system, "CallLater", &TickDelayedCalls);
        if (system->active) {
            RunStep(*system, "Update", [](System& s) { s.Update(); });
        }
    }
}

void SystemManager::TickDelayedCalls(System& system) {
    DynamicArray<DelayedAction>& calls = system.callLaterActions;
    int i = 0;
    while (i < calls.numberOfItems) {
        calls[i].timer -= DTime::deltaTime;
        if (calls[i].timer > 0.0f) {
            ++i;
            continue;
        }
        // Run in place: slots never move, so an action may schedule more calls on its own system. An
        // action that throws stays queued and runs again next update.
        calls[i].action();
        const int last = calls.numberOfItems - 1;
        if (i != last) {
            calls[i] = calls[last];
        }
        calls.numberOfItems = last;
    }
}

void SystemManager::EnableSystems(int singleFlag) {
    for (const auto& system : systems_) {
        if ((system->groupFlags & singleFlag) != 0) {
            system->active = true;
        }
    }
}

void SystemManager::DisableSystems(int systemGroupFlags) {
    for (const auto& system : systems_) {
        if ((system->groupFlags & systemGroupFlags) != 0) {
            system->active = false;
        }
    }
}

void SystemManager::OnDestroy() {
    const PassGuard inPass(walking_);
    for (const auto& system : systems_) {
        RunStep(*system, "OnDestroy", [](System& s) { s.OnDestroy(); });
    }
}

}  // namespace Zelto::Ecs
