#include "game/register_types.h"

#include "engine/assets/type_registry.h"
#include "game/camera/cam_pos_adjust_serialized.h"
#include "game/camera/cam_pos_adjust_target_serialized.h"
#include "game/camera/camera_test_controller.h"
#include "game/camera/follower_cam_serialized.h"
#include "game/camera/follower_cam_target_serialized.h"
#include "game/content/level_file_check.h"
#include "game/level_controller.h"
#include "game/levels/finish_serialized.h"
#include "game/levels/preload.h"
#include "game/popups/button_serialized.h"
#include "game/popups/continue_button_serialized.h"
#include "game/popups/level_no_serialized.h"
#include "game/popups/popup_button_serialized.h"
#include "game/popups/popup_serialized.h"
#include "game/popups/restart_button_serialized.h"
#include "game/popups/sound_toggle_serialized.h"
#include "game/popups/text_serialized.h"
#include "game/popups/toggle_serialized.h"
#include "game/popups/vibration_manager.h"
#include "game/popups/vibration_toggle_serialized.h"
#include "game/progress/character_progress_slider_ui_serialized.h"
#include "game/progress/feedback_text_serialized.h"
#include "game/progress/text_move_serialized.h"
#include "game/ride/movement_serialized.h"
#include "game/ride/player_serialized.h"
#include "game/shared/level_settings_mono.h"
#include "game/shared/template_references.h"
#include "game/targets/active_ragdoll_mono.h"
#include "game/targets/bottle_serialized.h"
#include "game/targets/house_serialized.h"
#include "game/targets/joint_renderer_mono.h"
#include "game/targets/movable_platform_serialized.h"
#include "game/targets/nav_agent_serialized.h"
#include "game/targets/physics_obstacle_serialized.h"
#include "game/targets/platform_button_serialized.h"
#include "game/targets/pointer_serialized.h"
#include "game/targets/target_citizen_serialized.h"
#include "game/throw/fade_under_hud_mono.h"
#include "game/throw/input_test_controller.h"
#include "game/throw/joystick_mono.h"
#include "game/throw/newspaper_serialized.h"
#include "game/throw/trajectory_mono.h"

namespace ZeltoGame {

void RegisterTypes() {
    using Engine::TypeRegistry;

    // The rules a whole level or boot scene keeps.
    TypeRegistry::RegisterFileCheck(&Content::CheckFile);

    // Level controllers and the level's shared records.
    TypeRegistry::Register<LevelController>("LevelController", &LevelController::CheckContent);
    TypeRegistry::Register<SharedData::LevelSettingsMono>("LevelSettingsMono");
    TypeRegistry::Register<SharedData::TemplateReferences>("TemplateReferences");
    TypeRegistry::Register<InputTestController>("InputTestController");
    TypeRegistry::Register<CameraSystems::CameraTestController>(
        "CameraTestController", &CameraSystems::CameraTestController::CheckContent);
    TypeRegistry::Register<Preload>("Preload");

    // Authoring behaviours.
    TypeRegistry::Register<SerializedComponents::PlayerSerialized>(
        "PlayerSerialized", &SerializedComponents::PlayerSerialized::CheckContent);
    TypeRegistry::Register<SerializedComponents::MovementSerialized>("MovementSerialized");
    TypeRegistry::Register<SerializedComponents::FinishSerialized>("FinishSerialized");
    TypeRegistry::Register<SerializedComponents::NewspaperSerialized>(
        "NewspaperSerialized", &SerializedComponents::NewspaperSerialized::CheckContent);
    TypeRegistry::Register<SerializedComponents::UI::FeedbackTextSerialized>(
        "FeedbackTextSerialized", &SerializedComponents::UI::FeedbackTextSerialized::CheckContent);
    TypeRegistry::Register<SerializedComponents::UI::TextMoveSerialized>("TextMoveSerialized");
    TypeRegistry::Register<SerializedComponents::UI::CharacterProgressSliderUiSerialized>(
        "CharacterProgressSliderUiSerialized",
        &SerializedComponents::UI::CharacterProgressSliderUiSerialized::CheckContent);
    TypeRegistry::Register<CameraSystems::FollowerCamSerialized>("FollowerCamSerialized");
    TypeRegistry::Register<CameraSystems::FollowerCamTargetSerialized>("FollowerCamTargetSerialized");
    TypeRegistry::Register<CameraSystems::CamPosAdjustSerialized>(
        "CamPosAdjustSerialized", &CameraSystems::CamPosAdjustSerialized::CheckContent);
    TypeRegistry::Register<CameraSystems::CamPosAdjustTargetSerialized>("CamPosAdjustTargetSerialized");

    // Targets, their markers, barriers and obstacles.
    TypeRegistry::Register<SerializedComponents::HouseSerialized>(
        "HouseSerialized", &SerializedComponents::HouseSerialized::CheckContent);
    TypeRegistry::Register<SerializedComponents::TargetCitizenSerialized>("TargetCitizenSerialized");
    TypeRegistry::Register<SerializedComponents::BottleSerialized>("BottleSerialized");
    TypeRegistry::Register<SerializedComponents::PointerSerialized>(
        "PointerSerialized", &SerializedComponents::PointerSerialized::CheckContent);
    TypeRegistry::Register<SerializedComponents::MovablePlatformSerialized>("MovablePlatformSerialized");
    TypeRegistry::Register<SerializedComponents::PlatformButtonSerialized>(
        "PlatformButtonSerialized", &SerializedComponents::PlatformButtonSerialized::CheckContent);
    TypeRegistry::Register<SerializedComponents::PhysicsObstacleSerialized>("PhysicsObstacleSerialized");

    // Engine behaviours of the game.
    TypeRegistry::Register<Mono::JoystickMono>("JoystickMono", &Mono::JoystickMono::CheckContent);
    TypeRegistry::Register<Mono::TrajectoryMono>("TrajectoryMono", &Mono::TrajectoryMono::CheckContent);
    TypeRegistry::Register<Mono::FadeUnderHudMono>("FadeUnderHudMono", &Mono::FadeUnderHudMono::CheckContent);

    // Buttons, popups, the level label and the settings toggles.
    TypeRegistry::Register<UI::ButtonSerialized>("ButtonSerialized", &UI::ButtonSerialized::FillButtons);
    TypeRegistry::Register<UI::RestartButtonSerialized>("RestartButtonSerialized");
    TypeRegistry::Register<UI::ContinueButtonSerialized>("ContinueButtonSerialized");
    TypeRegistry::Register<UI::PopupButtonSerialized>("PopupButtonSerialized");
    TypeRegistry::Register<UI::PopupSerialized>("PopupSerialized");
    TypeRegistry::Register<UI::LevelNoSerialized>("LevelNoSerialized");
    TypeRegistry::Register<UI::TextSerialized>("TextSerialized");
    TypeRegistry::Register<UI::ToggleSerialized>("ToggleSerialized");
    TypeRegistry::Register<UI::SoundToggleSerialized>("SoundToggleSerialized");
    TypeRegistry::Register<UI::VibrationToggleSerialized>("VibrationToggleSerialized");
    TypeRegistry::Register<VibrationManager>("VibrationManager");

    // Behaviours that stand ready for levels that want them.
    TypeRegistry::Register<Mono::ActiveRagdollMono>("ActiveRagdollMono");
    TypeRegistry::Register<Mono::JointRendererMono>("JointRendererMono");
    TypeRegistry::Register<SerializedComponents::NavAgentSerialized>(
        "NavAgentSerialized", &SerializedComponents::NavAgentSerialized::CheckContent);
}

}  // namespace ZeltoGame
