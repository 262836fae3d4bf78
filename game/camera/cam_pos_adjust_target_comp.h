#pragma once

#include "engine/math/bounds.h"

namespace ZeltoGame::CameraSystems {

/// A box the adjusted camera must see whole (CameraPositionAdjustmentSystem). Added by
/// CamPosAdjustTargetSerialized.
struct CamPosAdjustTargetComp {
    Engine::Bounds bounds;
};

}  // namespace ZeltoGame::CameraSystems
