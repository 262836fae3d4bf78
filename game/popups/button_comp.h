#pragma once

#include "ecs/storage/component_kinds.h"

namespace ZeltoGame::UI {

/// A live button: clicks on its widgets become ButtonClickedComp (ButtonSerialized).
struct ButtonComp : Zelto::Ecs::IComponentIgnoreData {};

}  // namespace ZeltoGame::UI
