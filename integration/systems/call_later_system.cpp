#include "integration/systems/call_later_system.h"

#include "ecs/world/dtime.h"

#include <functional>
#include <utility>

namespace Zelto::ZeltoEcsIntegration::Systems {

void CallLaterSystem::Update() {
    for (const int i : *callLaterFilter) {
        const Ecs::Entity entity = callLaterFilter->GetEntity(i);
        // An earlier action of this pass may have destroyed the entity or removed its component; the
        // row stays until the loop ends, its slot possibly reused by another entity.
        if (!entity.IsAlive() || !entity.HasComponent<Components::CallLaterComp>()) {
            continue;
        }
        auto& call = entity.GetComponent<Components::CallLaterComp>();
        if (call.timer > 0.0f) {
            call.timer -= Ecs::DTime::deltaTime;
            continue;
        }
        // Out of the slot first: removing the component resets it.
        const std::function<void(Ecs::Entity)> action = std::move(call.action);
        entity.RemoveComponent<Components::CallLaterComp>();
        if (action) {
            action(entity);
        }
    }
}

}  // namespace Zelto::ZeltoEcsIntegration::Systems
