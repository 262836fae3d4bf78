/*
 * Collects each system's injected fields for the manager to fill, and queues its delayed calls.
 */
#include "ecs/world/system.h"

#include "base/assert.h"
#include "ecs/world/system_manager.h"

#include <utility>

namespace Zelto::Ecs {

System::System() : world(this), manager(this) {}

System::~System() = default;

void System::CallLater(float duration, std::function<void()> action) {
    ZELTO_ASSERT(action, "a delayed call needs an action");
    // Queued from inside a running delayed call, the entry is already ticked in that same update.
    callLaterActions.Add() = DelayedAction{duration, std::move(action)};
}

namespace detail {

void RegisterInjectedField(System& owner, InjectedField field) {
    owner.fields_.push_back(field);
}

}  // namespace detail

}  // namespace Zelto::Ecs
