#pragma once

#include "ecs/storage/component_kinds.h"

namespace ZeltoGame::UI {

/// The toggle shows the vibration setting.
struct VibrationToggleComp : Zelto::Ecs::IComponentIgnoreData {};

}  // namespace ZeltoGame::UI
