#pragma once

#include "engine/core/reflect.h"

namespace ZeltoGame::CameraSystems {

/// Marks the entity the level's camera follows (FollowerCameraSystem uses the first one). An empty
/// record stored like any other, not a data-less tag. Added by FollowerCamTargetSerialized.
struct FollowerCamTargetComp {
    ZELTO_REFLECT(FollowerCamTargetComp, (), ())
};

}  // namespace ZeltoGame::CameraSystems
