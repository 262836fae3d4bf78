#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/filter.h"
#include "engine/core/ref.h"

#include <vector>

namespace Zelto::ZeltoEcsIntegration::Systems::detail {

/// When reports were collected, gives `entity` the event component, appends copies of them to its
/// list in collection order, and clears the collected list (keeping its storage).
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

/// One pass of a physics event bridge (CollisionSystem, TriggerSystem): removes the previous pass's
/// enter and exit events, then, for each listening entity in filter order, delivers what its listener
/// behaviour collected: the entries first, then the exits. An entity whose listener went with its
/// object gets nothing more.
template <class ListenerComp, class Listener, class Report, class EnterComp, class ExitComp>
void RunBridgePass(Ecs::Filter<ListenerComp>& listeners, Engine::Ref<Listener> ListenerComp::*listener,
                   Ecs::Filter<EnterComp>& enterEvents, std::vector<Report> Listener::*entered,
                   std::vector<Report> EnterComp::*enterList, Ecs::Filter<ExitComp>& exitEvents,
                   std::vector<Report> Listener::*exited, std::vector<Report> ExitComp::*exitList) {
    for (const int i : enterEvents) {
        enterEvents.GetEntity(i).template RemoveComponent<EnterComp>();
    }
    for (const int i : exitEvents) {
        exitEvents.GetEntity(i).template RemoveComponent<ExitComp>();
    }
    for (const int i : listeners) {
        const Engine::Ref<Listener>& behaviour = listeners.Get1(i).*listener;
        if (!behaviour) {
            continue;
        }
        const Ecs::Entity entity = listeners.GetEntity(i);
        DeliverReports(entity, behaviour.Get()->*entered, enterList);
        DeliverReports(entity, behaviour.Get()->*exited, exitList);
    }
}

}  // namespace Zelto::ZeltoEcsIntegration::Systems::detail
