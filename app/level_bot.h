#pragma once

#include "app/bot_skill.h"
#include "ecs/world/entity.h"
#include "engine/core/ref.h"
#include "engine/input/input_event.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game/throw/joystick_mono.h"
#include "game/throw/trajectory_mono.h"

#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

namespace Zelto::Ecs {
class World;
}

namespace Zelto::App {

/// Plays a running level through the touch screen, as a person would: it waits until the marked
/// target (the one whose marker shows) is within reach, puts a finger down, drags the joystick while
/// watching where the preview's end marker lands, and lets go once the marker sits on the target
/// (leading a target that walks). Buttons stand before their barriers and obstacles carry markers,
/// so aiming at what is marked opens barriers and clears obstacles in time. It also counts, from the
/// floating texts, the hits and the misses of the level, and from the character the vehicle swaps and
/// the progress. The seed varies its reaction and its precision, the skill how well it plays (see
/// BotSkill); the same seed and skill play the same level the same way, whatever was played before
/// it (its draws start afresh at each level, from the seed and the level counter).
class LevelBot {
  public:
    /// How close, in world units on the ground, the end marker must come to the aim point.
    static constexpr float Tolerance = 0.6f;
    /// Frames a finger stays down at least, and at most before it lets go whatever the aim.
    static constexpr int MinimumAimFrames = 4;
    static constexpr int MaximumAimFrames = 90;
    /// The nearest and the farthest a target may lie ahead (world z) for a throw to begin.
    static constexpr float NearestStart = 5.0f;
    static constexpr float FarthestStart = 34.0f;
    /// Where the finger goes down, as fractions of the screen's width and height from the bottom left.
    static constexpr Engine::Vector2 TouchPoint{0.5f, 0.3f};

    /// `skill` from 0 to 1; `frameTime`: the seconds each frame takes, above 0.
    LevelBot(std::uint32_t seed, float skill, float frameTime) : skill_(seed, skill), frameTime_(frameTime) {}

    /// The level with counter `level` has woken for its first try: its draws start afresh
    /// (BotSkill::StartLevel), and the try begins (StartTry).
    void StartLevel(std::int32_t level);
    /// Forgets the try played so far (the level has woken for a try).
    void StartTry();
    /// The input of the next frame for the level running in `world`.
    [[nodiscard]] std::vector<Engine::InputEvent> NextFrame(Ecs::World& world);
    /// Reads the floating texts that appeared in the frame just run, and the character's vehicle and
    /// progress.
    void Watch(Ecs::World& world);
    /// Lifts a finger that is down.
    [[nodiscard]] std::vector<Engine::InputEvent> Release();

    [[nodiscard]] int hits() const noexcept { return hits_; }
    [[nodiscard]] int misses() const noexcept { return misses_; }
    /// Swaps to a higher and to a lower vehicle seen since the level woke.
    [[nodiscard]] int swapsUp() const noexcept { return swapsUp_; }
    [[nodiscard]] int swapsDown() const noexcept { return swapsDown_; }
    /// The character's progress and vehicle order when last watched.
    [[nodiscard]] float progress() const noexcept { return progress_; }
    [[nodiscard]] int vehicle() const noexcept { return vehicle_; }

  private:
    /// The marked target and where to land on it.
    struct Aim {
        Ecs::Entity target;
        Engine::Vector3 point;
    };
    [[nodiscard]] std::optional<Aim> MarkedTarget(Ecs::World& world);
    /// The joystick direction that would land a throw from `start` at `point`, in the unit disc or
    /// beyond it when out of reach.
    [[nodiscard]] static Engine::Vector2 DirectionFor(Engine::Vector3 start, Engine::Vector3 point) noexcept;
    [[nodiscard]] Engine::Vector2 FingerAt(Engine::Vector2 direction);
    /// The joystick's radius in screen pixels; 0 when the level has no joystick.
    [[nodiscard]] float JoystickRadius();
    /// The preview's end marker, while the preview shows one.
    [[nodiscard]] const Engine::Transform* ShownEndMarker();

    BotSkill skill_;
    /// The level's preview and joystick, found once per level.
    Engine::Ref<ZeltoGame::Mono::TrajectoryMono> preview_;
    Engine::Ref<ZeltoGame::Mono::JoystickMono> joystick_;
    float frameTime_;
    bool fingerDown_ = false;
    Engine::Vector2 touch_;
    Engine::Vector2 finger_;
    /// The aim's correction, in world units on the ground, for what the arc makes of the direction.
    Engine::Vector3 correction_;
    int aimFrames_ = 0;
    int steadyFrames_ = 0;
    /// Frames to wait before the next throw may begin.
    int waitFrames_ = 0;
    Ecs::Entity aimedTarget_;
    /// The last target judged for a throw, and whether it was overlooked.
    Ecs::Entity judgedTarget_;
    bool overlooked_ = false;
    /// The throw's mistake, added to where it aims.
    Engine::Vector3 aimError_;
    std::optional<Engine::Vector3> lastTargetPosition_;
    Engine::Vector3 targetVelocity_;
    float tolerance_ = Tolerance;
    std::unordered_set<Ecs::Entity> counted_;
    int hits_ = 0;
    int misses_ = 0;
    int swapsUp_ = 0;
    int swapsDown_ = 0;
    float progress_ = 0.0f;
    /// -1 until a character was seen.
    int vehicle_ = -1;
};

}  // namespace Zelto::App
