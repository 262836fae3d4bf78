#include "game/level_schedule.h"

#include "game/level_controller.h"

#include <array>

namespace ZeltoGame {
namespace {

constexpr int Generic = LevelController::GenericSystemGroup;
constexpr int Game = LevelController::GameSystemGroup;

// What the order guarantees: the scene is bound (1) before any other system wakes; the pointer (4) is
// read before the joystick (5), the joystick before the aim (7), the aim before any hit handling;
// contacts become events (19, 20) after every system that reads them, which sees them next frame;
// a level end requested in a frame is taken up in that frame (23); clicks are cleared last (24).
// clang-format off
constexpr auto Rows = std::to_array<LevelSchedule::Entry>({
    {1, "LevelLoadingSystem", Generic},
    {2, "GameUISystem", Generic},
    {3, "CallLaterSystem", Generic},
    {4, "RawInputSystem", Generic},
    {5, "JoystickInputSystem", Game},
    {6, "MovementSystem", Game},
    {7, "InputCommandSystem", Game},
    {8, "FreeThrowSystem", Game},
    {9, "TargetPlatformSystem", Game},
    {10, "HouseSystem", Game},
    {11, "BottleInteractionSystem", Game},
    {12, "PointerSystem", Game},
    {13, "PhysicsObstacleSystem", Game},
    {14, "TargetCitizenSystem", Game},
    {15, "PlayerUISystem", Game},
    {16, "FinishSystem", Game},
    {17, "FollowerCameraSystem", Game},
    {18, "CameraFadeAwaySystem", Game},
    {19, "CollisionSystem", Game},
    {20, "TriggerSystem", Game},
    {21, "TweenSystem", Generic},
    {22, "DestroySystem", Generic},
    {23, "PrototypeSystem", Generic},
    {24, "UIEventSystem", Generic},
});
// clang-format on

}  // namespace

std::span<const LevelSchedule::Entry> LevelSchedule::Entries() noexcept {
    return Rows;
}

}  // namespace ZeltoGame
