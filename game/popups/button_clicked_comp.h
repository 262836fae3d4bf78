#pragma once

#include "ecs/storage/component_kinds.h"

namespace ZeltoGame::UI {

/// One-frame event: a widget of the entity was clicked this frame; UIEventSystem removes it after the frame's
/// updates.
struct ButtonClickedComp : Zelto::Ecs::IComponentIgnoreData {};

}  // namespace ZeltoGame::UI
