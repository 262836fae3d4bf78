#pragma once

#include "game/camera/cam_pos_adjust_comp.h"
#include "integration/component_authoring.h"

namespace ZeltoGame::CameraSystems {

/// Lets its camera back off until the targets fit into its view: adds a CamPosAdjustComp with the
/// settings.
using CamPosAdjustSerialized = Zelto::ZeltoEcsIntegration::ComponentAuthoring<CamPosAdjustComp>;

}  // namespace ZeltoGame::CameraSystems

/// Tried in 50 steps, backing off at most 10.
template <>
inline ZeltoGame::CameraSystems::CamPosAdjustComp
Zelto::ZeltoEcsIntegration::AuthoredDefaults<ZeltoGame::CameraSystems::CamPosAdjustComp>() {
    return {.nSteps = 50, .maxOffset = 10.0f};
}

/// The file check: the camera that backs off is the one on this object.
template <>
void ZeltoGame::CameraSystems::CamPosAdjustSerialized::CheckContent(ComponentAuthoring& authoring);
