#pragma once

#include "ecs/storage/component_kinds.h"
#include "engine/core/reflect.h"

namespace ZeltoGame::UI {

/// The toggle shows the vibration setting.
struct VibrationToggleComp : Zelto::Ecs::IComponentIgnoreData {
    ZELTO_REFLECT(VibrationToggleComp, (), ())
};

}  // namespace ZeltoGame::UI
