#pragma once

#include "ecs/storage/component_kinds.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

#include <cstdint>
#include <vector>

namespace ZeltoGame::Components {

/// A newspaper following a list of points. No system moves it; its slots keep their list across
/// reuse.
struct NewspaperPathFollowerComp : Zelto::Ecs::IComponentCustomCreate<NewspaperPathFollowerComp>,
                                   Zelto::Ecs::IComponentCustomReset<NewspaperPathFollowerComp> {
    std::vector<Engine::Vector3> path;
    Engine::Vector2 speed;
    std::int32_t currentIdx;
    bool isHit;

    /// A new slot gets a new, empty list.
    static void CustomCreate(NewspaperPathFollowerComp& comp);
    /// Empties the list and keeps it for the slot's next use; the other fields stay.
    static void CustomReset(NewspaperPathFollowerComp& comp);
};

}  // namespace ZeltoGame::Components
