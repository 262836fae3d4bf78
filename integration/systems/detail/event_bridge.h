#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/filter.h"

#include <vector>

// What CollisionSystem and TriggerSystem share: one pass of moving the reports that listener
// behaviours collected into one-pass event components.
namespace Zelto::ZeltoEcsIntegration::Systems::detail {

/// Removes the previous pass's events of this kind from every entity that has one.
template <class EventComp>
void RemoveEvents(Ecs::Filter<EventComp>& events) {
    for (const int i : events) {
        events.GetEntity(i).template RemoveComponent<EventComp>();
    }
}

/// When reports were collected, gives `entity` the event component, appends copies of the reports
/// to its list in collection order, and clears the collected list (keeping its storage).
template <class EventComp, class Report>
void DeliverReports(Ecs::Entity entity, std::vector<Report>& collected,
                    std::vector<Report> EventComp::*list) {
    if (collected.empty()) {
        return;
    }
    std::vector<Report>& delivered = entity.AddComponent<EventComp>().*list;
    delivered.insert(delivered.end(), collected.begin(), collected.end());
    collected.clear();
}

}  // namespace Zelto::ZeltoEcsIntegration::Systems::detail
