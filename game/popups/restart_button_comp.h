#pragma once

#include "ecs/storage/component_kinds.h"

namespace ZeltoGame::UI {

/// A click restarts the level.
struct RestartButtonComp : Zelto::Ecs::IComponentIgnoreData {};

}  // namespace ZeltoGame::UI
