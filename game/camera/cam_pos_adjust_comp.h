#pragma once

#include "engine/core/reflect.h"

#include <cstdint>

namespace ZeltoGame::CameraSystems {

/// How far a camera may back off to bring the targets into view (CameraPositionAdjustmentSystem).
/// Added by CamPosAdjustSerialized.
struct CamPosAdjustComp {
    /// The steps the distance is tried in.
    std::int32_t nSteps;
    /// The farthest the camera backs off.
    float maxOffset;
    ZELTO_REFLECT(CamPosAdjustComp, (), (nSteps, maxOffset))
};

}  // namespace ZeltoGame::CameraSystems
