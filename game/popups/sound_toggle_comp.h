#pragma once

#include "ecs/storage/component_kinds.h"
#include "engine/core/reflect.h"

namespace ZeltoGame::UI {

/// The toggle shows the sound setting.
struct SoundToggleComp : Zelto::Ecs::IComponentIgnoreData {
    ZELTO_REFLECT(SoundToggleComp, (), ())
};

}  // namespace ZeltoGame::UI
