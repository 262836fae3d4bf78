/*
 * Makes the camera behaviours known to the type registry, each under a name of its own. Types with
 * a content check pass it along with the name.
 */
#include "game/camera/camera_feature.h"

#include "engine/assets/type_registry.h"
#include "game/camera/cam_pos_adjust_serialized.h"
#include "game/camera/cam_pos_adjust_target_serialized.h"
#include "game/camera/camera_test_controller.h"
#include "game/camera/follower_cam_serialized.h"
#include "game/camera/follower_cam_target_serialized.h"

namespace ZeltoGame {

void RegisterCameraTypes() {
    using Engine::TypeRegistry;
    // The name is a plain string, independent of the C++ class: renaming the class leaves it
    // alone, while changing the string changes what the type is registered as.
    TypeRegistry::Register<CameraSystems::CameraTestController>(
        "CameraTestController", &CameraSystems::CameraTestController::CheckContent);
    TypeRegistry::Register<CameraSystems::FollowerCamSerialized>("FollowerCamSerialized");
    TypeRegistry::Register<CameraSystems::FollowerCamTargetSerialized>("FollowerCamTargetSerialized");
    TypeRegistry::Register<CameraSystems::CamPosAdjustSerialized>(
        "CamPosAdjustSerialized", &CameraSystems::CamPosAdjustSerialized::CheckContent);
    TypeRegistry::Register<CameraSystems::CamPosAdjustTargetSerialized>("CamPosAdjustTargetSerialized");
}

}  // namespace ZeltoGame
