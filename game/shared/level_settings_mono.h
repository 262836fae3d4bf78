#pragma once

#include "engine/core/reflect.h"
#include "engine/scene/behaviour.h"
#include "game/shared/level_settings.h"

namespace ZeltoGame::SharedData {

/// Where a level scene authors its LevelSettings; optional (the first active one counts). The level
/// controller shares this very object with the systems.
class LevelSettingsMono final : public Engine::Behaviour {
  public:
    LevelSettings levelSettings;
    ZELTO_REFLECT(LevelSettingsMono, (), (levelSettings))
};

}  // namespace ZeltoGame::SharedData
