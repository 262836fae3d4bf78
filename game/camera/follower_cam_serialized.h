#pragma once

#include "game/camera/follower_cam_comp.h"
#include "integration/component_authoring.h"

namespace ZeltoGame::CameraSystems {

/// Makes its object the level's follower camera: adds a FollowerCamComp with the flag, a zero offset
/// and an all-zero rotation (not the identity), both taken from the scene when the level's systems
/// wake.
using FollowerCamSerialized = Zelto::ZeltoEcsIntegration::ComponentAuthoring<Components::FollowerCamComp>;

}  // namespace ZeltoGame::CameraSystems
