#pragma once

#include "engine/core/reflect.h"

namespace ZeltoGame::SharedData {

/// The level's settings as authored in its LevelSettingsMono, shared by the game's systems
/// (injected); a level without one runs with the defaults.
class LevelSettings {
  public:
    /// Carried; no system reads it.
    bool pauseMode = false;
    ZELTO_REFLECT(LevelSettings, (), (pauseMode))
};

}  // namespace ZeltoGame::SharedData
