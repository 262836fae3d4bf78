#pragma once

#include "game/camera/follower_cam_target_comp.h"
#include "integration/component_authoring.h"

namespace ZeltoGame::CameraSystems {

/// Makes its object's entity the one the level's camera follows: adds a FollowerCamTargetComp. The
/// character and every player template carry one.
using FollowerCamTargetSerialized = Zelto::ZeltoEcsIntegration::ComponentAuthoring<FollowerCamTargetComp>;

}  // namespace ZeltoGame::CameraSystems
