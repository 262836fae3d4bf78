#pragma once

#include "ecs/storage/component_kinds.h"

namespace ZeltoGame::UI {

/// The entity's screen-space rich text shows the level counter ("#" and the counter).
struct LevelNoComp : Zelto::Ecs::IComponentIgnoreData {};

}  // namespace ZeltoGame::UI
