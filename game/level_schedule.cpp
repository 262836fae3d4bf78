#include "game/level_schedule.h"

#include "game/camera/follower_camera_system.h"
#include "game/level_controller.h"
#include "game/levels/finish_system.h"
#include "game/levels/prototype_system.h"
#include "game/popups/game_ui_system.h"
#include "game/popups/ui_event_system.h"
#include "game/progress/player_ui_system.h"
#include "game/ride/movement_system.h"
#include "game/targets/bottle_interaction_system.h"
#include "game/targets/camera_fade_away_system.h"
#include "game/targets/house_system.h"
#include "game/targets/physics_obstacle_system.h"
#include "game/targets/pointer_system.h"
#include "game/targets/target_citizen_system.h"
#include "game/targets/target_platform_system.h"
#include "game/throw/free_throw_system.h"
#include "game/throw/input_command_system.h"
#include "game/throw/joystick_input_system.h"
#include "integration/systems/call_later_system.h"
#include "integration/systems/collision_system.h"
#include "integration/systems/destroy_system.h"
#include "integration/systems/level_loading_system.h"
#include "integration/systems/raw_input_system.h"
#include "integration/systems/trigger_system.h"
#include "tween/tween_system.h"

#include <array>

namespace ZeltoGame {
namespace {

namespace Integration = Zelto::ZeltoEcsIntegration::Systems;
using namespace Systems;

template <class S>
std::unique_ptr<Zelto::Ecs::System> Make() {
    return std::make_unique<S>();
}

constexpr int Generic = LevelController::GenericSystemGroup;
constexpr int Game = LevelController::GameSystemGroup;

// What the order guarantees: the scene is bound (1) before any other system wakes; the pointer (4) is
// read before the joystick (5), the joystick before the aim (7), the aim before any hit handling;
// contacts become events (19, 20) after every system that reads them, which sees them next frame;
// a level end requested in a frame is taken up in that frame (23); clicks are cleared last (24).
const auto Rows = std::to_array<LevelSchedule::Entry>({
    {1, "LevelLoadingSystem", Generic, &Make<Integration::LevelLoadingSystem>},
    {2, "GameUISystem", Generic, &Make<UI::GameUISystem>},
    {3, "CallLaterSystem", Generic, &Make<Integration::CallLaterSystem>},
    {4, "RawInputSystem", Generic, &Make<Zelto::Systems::RawInputSystem>},
    {5, "JoystickInputSystem", Game, &Make<JoystickInputSystem>},
    {6, "MovementSystem", Game, &Make<MovementSystem>},
    {7, "InputCommandSystem", Game, &Make<InputCommandSystem>},
    {8, "FreeThrowSystem", Game, &Make<FreeThrowSystem>},
    {9, "TargetPlatformSystem", Game, &Make<TargetPlatformSystem>},
    {10, "HouseSystem", Game, &Make<HouseSystem>},
    {11, "BottleInteractionSystem", Game, &Make<BottleInteractionSystem>},
    {12, "PointerSystem", Game, &Make<PointerSystem>},
    {13, "PhysicsObstacleSystem", Game, &Make<PhysicsObstacleSystem>},
    {14, "TargetCitizenSystem", Game, &Make<TargetCitizenSystem>},
    {15, "PlayerUISystem", Game, &Make<PlayerUISystem>},
    {16, "FinishSystem", Game, &Make<FinishSystem>},
    {17, "FollowerCameraSystem", Game, &Make<CameraSystems::FollowerCameraSystem>},
    {18, "CameraFadeAwaySystem", Game, &Make<CameraFadeAwaySystem>},
    {19, "CollisionSystem", Game, &Make<Integration::CollisionSystem>},
    {20, "TriggerSystem", Game, &Make<Integration::TriggerSystem>},
    {21, "TweenSystem", Generic, &Make<Zelto::Tween::TweenSystem>},
    {22, "DestroySystem", Generic, &Make<Integration::DestroySystem>},
    {23, "PrototypeSystem", Generic, &Make<PrototypeSystem>},
    {24, "UIEventSystem", Generic, &Make<UI::UIEventSystem>},
});

}  // namespace

std::span<const LevelSchedule::Entry> LevelSchedule::Entries() noexcept {
    return Rows;
}

}  // namespace ZeltoGame
