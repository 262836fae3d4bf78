#include "game/level_schedule.h"

#include "game/camera/camera_feature.h"
#include "game/level_controller.h"
#include "game/levels/levels_feature.h"
#include "game/popups/popups_feature.h"
#include "game/progress/progress_feature.h"
#include "game/ride/ride_feature.h"
#include "game/targets/targets_feature.h"
#include "game/throw/throw_feature.h"

#include <array>

namespace ZeltoGame {
namespace {

constexpr int Generic = LevelController::GenericSystemGroup;
constexpr int Game = LevelController::GameSystemGroup;

// What the order guarantees: the scene is bound before any other system wakes; the players are swapped
// for their starting vehicle before the camera takes its offset from its target; the pointer is read
// before the joystick, the joystick before the aim, the aim before any hit handling; contacts become
// events after every system that reads them, which sees them next frame; a level end requested in a
// frame is taken up in that frame; clicks are cleared after the cameras' late steps.
// clang-format off
constexpr auto Schedule = std::to_array<LevelSchedule::Row>({
    {LevelLoadingSystemMaker, Generic},
    {GameUISystemMaker, Generic},
    {CallLaterSystemMaker, Generic},
    {RawInputSystemMaker, Generic},
    {JoystickInputSystemMaker, Game},
    {MovementSystemMaker, Game},
    {InputCommandSystemMaker, Game},
    {FreeThrowSystemMaker, Game},
    {TargetPlatformSystemMaker, Game},
    {HouseSystemMaker, Game},
    {BottleInteractionSystemMaker, Game},
    {PointerSystemMaker, Game},
    {PhysicsObstacleSystemMaker, Game},
    {TargetCitizenSystemMaker, Game},
    {PlayerUISystemMaker, Game},
    {FinishSystemMaker, Game},
    {FollowerCameraSystemMaker, Game},
    {CameraFadeAwaySystemMaker, Game},
    {CollisionSystemMaker, Game},
    {TriggerSystemMaker, Game},
    {TweenSystemMaker, Generic},
    {DestroySystemMaker, Generic},
    {PrototypeSystemMaker, Generic},
    {UIEventSystemMaker, Generic},
});
// clang-format on

}  // namespace

std::span<const LevelSchedule::Row> LevelSchedule::Rows() noexcept {
    return Schedule;
}

}  // namespace ZeltoGame
