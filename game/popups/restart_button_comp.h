#pragma once

#include "ecs/storage/component_kinds.h"
#include "engine/core/reflect.h"

namespace ZeltoGame::UI {

/// A click restarts the level.
struct RestartButtonComp : Zelto::Ecs::IComponentIgnoreData {
    ZELTO_REFLECT(RestartButtonComp, (), ())
};

}  // namespace ZeltoGame::UI
