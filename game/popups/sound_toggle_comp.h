#pragma once

#include "ecs/storage/component_kinds.h"

namespace ZeltoGame::UI {

/// The toggle shows the sound setting.
struct SoundToggleComp : Zelto::Ecs::IComponentIgnoreData {};

}  // namespace ZeltoGame::UI
