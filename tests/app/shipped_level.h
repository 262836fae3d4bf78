#pragma once

// A shipped level played headless, for the tests of what the game's camera shows and of where throws
// land: the engine set up as the programs set it up, the shipped assets, a screen of a chosen size and
// frames of 1/60 s.

#include "ecs/world/entity.h"
#include "engine/core/ref.h"
#include "engine/math/bounds.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "game/level_controller.h"
#include "game/ride/movement_comp.h"
#include "game/ride/player_comp.h"
#include "tests/lib/temp_directory.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Zelto::App::Testing {

/// The kinds of target the shipped levels hold, named as a player names them.
enum class TargetKind { Doorstep, Crates, Bottle, PasserBy, Button };

[[nodiscard]] std::string_view NameOf(TargetKind kind) noexcept;

struct Target {
    Ecs::Entity entity;
    TargetKind kind;
    /// Where a newspaper should land: the target's root.
    Engine::Ref<Engine::Transform> root;
    /// The scene object's path, for messages.
    std::string name;
};

/// The portrait and the landscape screen the game is played on.
struct ScreenSize {
    int width;
    int height;
    const char* name;
};
inline constexpr ScreenSize Portrait{540, 960, "portrait 540x960"};
inline constexpr ScreenSize Landscape{960, 540, "landscape 960x540"};

/// The logical names of the shipped level scenes, in play order (scenes/levels/level_01 ...).
[[nodiscard]] std::vector<std::string> ShippedLevels();

/// Whether a throw from `throwStart` can be aimed to come down at `point`: some direction in the
/// joystick's disc aims there (the aim's reach, the ground's height left out).
[[nodiscard]] bool WithinReach(Engine::Vector3 throwStart, Engine::Vector3 point) noexcept;

/// The world box of every mesh drawn below `object` (inactive parts included), or an empty list.
[[nodiscard]] std::vector<Engine::Bounds> MeshBoxes(const Engine::Transform& object);

/// Whether every corner of `box` lies in front of `camera` and inside its view on the screen;
/// `outside` gets the worst corner's viewport point when not.
[[nodiscard]] bool OnScreen(const Engine::Camera& camera, const Engine::Bounds& box,
                            Engine::Vector3* outside);

class ShippedLevel {
  public:
    /// Frames run at this many seconds.
    static constexpr float FrameTime = 1.0f / 60.0f;

    /// Loads `scene` (a logical name of the shipped assets) on a screen of `size` and runs its first
    /// frames, after which the level's systems have woken. Fails the test when it does not load.
    ShippedLevel(const std::string& scene, ScreenSize size);

    /// Runs `count` frames. While the rider is held still, every frame first sets its speed to 0 (a
    /// vehicle swap brings the new template's speed).
    void Frame(int count = 1);
    void HoldStill(bool still) noexcept { still_ = still; }
    /// Lets a rider held still ride on at the speed it had.
    void RideOn();
    /// Opens every barrier and, from then on, keeps the rider's progress above what crashes into
    /// obstacles, so that a rider placed anywhere on the road does not crash.
    void ClearTheWay();
    /// Puts the rider on its road where the road reaches `z` (the roads run along +z), and runs a frame.
    void PlaceRiderAt(float z);

    [[nodiscard]] ZeltoGame::LevelController& controller() const { return *controller_; }
    [[nodiscard]] Ecs::World& world() const { return controller_->gameWorld(); }
    [[nodiscard]] bool failed() const { return controller_->levelState().levelFailed; }
    /// The character riding now (a vehicle swap replaces it).
    [[nodiscard]] ZeltoGame::Components::PlayerComp& player() const;
    [[nodiscard]] ZeltoGame::Components::MovementComp& movement() const;
    [[nodiscard]] Engine::Vector3 riderPosition() const;
    [[nodiscard]] Engine::Vector3 throwStart() const;
    [[nodiscard]] const Engine::Camera& camera() const;
    /// Every target of the level, in z order of their roots.
    [[nodiscard]] std::vector<Target> Targets() const;
    /// Whether a throw has scored on `target`: its own mark of a hit, not a pass.
    [[nodiscard]] static bool Hit(const Target& target);

  private:
    ZeltoLib::Testing::TempDirectory data_;
    Engine::Ref<ZeltoGame::LevelController> controller_;
    bool still_ = false;
    bool clear_ = false;
    /// The rider's speed before it was held still.
    float speed_ = 0.0f;
};

/// Calls `look` with each shipped level on the portrait and then on the landscape screen, its rider held
/// still and its way cleared, under a trace naming the level and the screen; stops at the first fatal
/// failure, as a test does.
void ForEveryShippedLevelClear(
    const std::function<void(ShippedLevel& level, const std::string& scene)>& look);

}  // namespace Zelto::App::Testing
