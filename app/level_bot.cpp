/*
 * Turns the state of a running level into pointer events, one frame at a time, and tallies what
 * the level shows. NextFrame finds the marked target and then waits, puts the finger down, drags
 * it or lets go through Release. While the finger is down, the gap between the preview's end
 * marker and the aim point feeds into the next drag. Watch keeps its tallies apart from the
 * aiming. Both rest on members that StartTry resets, so it has to run before the frames of a new
 * try.
 */
#include "app/level_bot.h"

#include "ecs/world/filter.h"
#include "ecs/world/world.h"
#include "engine/input/screen.h"
#include "engine/math/mathf.h"
#include "engine/scene/find.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "game/progress/feedback_text_comp.h"
#include "game/ride/player_comp.h"
#include "game/shared/constants.h"
#include "game/targets/pointer_comp.h"
#include "game/throw/joystick_mono.h"
#include "game/throw/trajectory_mono.h"
#include "integration/components/transform_comp.h"

#include <algorithm>
#include <cmath>

namespace Zelto::App {
namespace {

using Engine::InputEvent;
using Engine::Vector2;
using Engine::Vector3;
using ZeltoGame::Constants;

using PlayerFilter =
    Ecs::Filter<ZeltoGame::Components::PlayerComp, ZeltoEcsIntegration::Components::TransformComp>;
using TargetFilter =
    Ecs::Filter<ZeltoGame::Components::PointerComp, ZeltoEcsIntegration::Components::TransformComp>;
using FeedbackFilter = Ecs::Filter<ZeltoGame::Components::UI::FeedbackTextComp>;

InputEvent Pointer(InputEvent::Kind kind, Vector2 position) {
    InputEvent event;
    event.kind = kind;
    event.position = position;
    return event;
}

// Alpha is left out, so colours that differ only in opacity count as the same.
bool SameColour(Engine::Color a, Engine::Color b) {
    constexpr float Close = 0.01f;
    return std::abs(a.r - b.r) < Close && std::abs(a.g - b.g) < Close && std::abs(a.b - b.b) < Close;
}

}  // namespace

void LevelBot::StartLevel(std::int32_t level) {
    // StartTry asks skill_ for the first wait, so the skill must already be set to this level.
    skill_.StartLevel(level);
    StartTry();
}

void LevelBot::StartTry() {
    // Dropping both references makes ShownEndMarker and JoystickRadius search again in the level
    // that has just woken.
    preview_ = nullptr;
    joystick_ = nullptr;
    // Clears the flag without producing a PointerUp; a finger still down has to be lifted through
    // Release beforehand.
    fingerDown_ = false;
    correction_ = Vector3::zero;
    aimFrames_ = 0;
    steadyFrames_ = 0;
    waitFrames_ = skill_.StartFrames();
    aimedTarget_ = Ecs::Entity::Null;
    judgedTarget_ = Ecs::Entity::Null;
    overlooked_ = false;
    aimError_ = Vector3::zero;
    lastTargetPosition_.reset();
    targetVelocity_ = Vector3::zero;
    counted_.clear();
    hits_ = 0;
    misses_ = 0;
    swapsUp_ = 0;
    swapsDown_ = 0;
    progress_ = 0.0f;
    vehicle_ = -1;
}

// May be called on any frame: without a finger down it returns no event and leaves the running
// wait as it is.
std::vector<InputEvent> LevelBot::Release() {
    if (!fingerDown_) {
        return {};
    }
    fingerDown_ = false;
    aimedTarget_ = Ecs::Entity::Null;
    // A person takes a moment before reaching for the next throw.
    waitFrames_ = skill_.RecoveryFrames();
    return {Pointer(InputEvent::Kind::PointerUp, finger_)};
}

// Takes the first match in the filter's order, not the nearest. A target already hit is passed
// over even while its marker still shows.
std::optional<LevelBot::Aim> LevelBot::MarkedTarget(Ecs::World& world) {
    auto& targets = world.GetFilter<TargetFilter>();
    for (const int i : targets) {
        const ZeltoGame::Components::PointerComp& pointer = targets.Get1(i);
        if (!pointer.isHit && pointer.pointer && pointer.pointer->activeSelf()) {
            return Aim{targets.GetEntity(i), targets.Get2(i).transform->position()};
        }
    }
    return std::nullopt;
}

Vector2 LevelBot::DirectionFor(Vector3 start, Vector3 point) noexcept {
    // The inverse of the aim: forward reach grows with the stick's y from -1 to 1, sideways reach
    // with its x, at a scale that grows with the forward reach.
    const float forward = Engine::Mathf::Clamp01((point.z - start.z - Constants::MinZDistance) /
                                                 (Constants::MaxZDistance - Constants::MinZDistance));
    const float sideways =
        (point.x - start.x) / Engine::Mathf::Lerp(Constants::MinXDistance, Constants::MaxXDistance, forward);
    // Forward 0 gives y = -1, 0.5 gives 0 and 1 gives 1. Forward is clamped but sideways is not,
    // so only x can go beyond 1.
    return {sideways, forward * 2.0f - 1.0f};
}

float LevelBot::JoystickRadius() {
    if (!joystick_) {
        joystick_ = Engine::FindFirstActive<ZeltoGame::Mono::JoystickMono>();
    }
    if (!joystick_ || !joystick_->knobContainer) {
        return 0.0f;
    }
    // Half the container's width in screen scale: a width of 200 at scale 1.5 gives 150.
    return joystick_->knobContainer->sizeDelta().x * 0.5f * joystick_->knobContainer->lossyScale().x;
}

const Engine::Transform* LevelBot::ShownEndMarker() {
    if (!preview_) {
        preview_ = Engine::FindFirstActive<ZeltoGame::Mono::TrajectoryMono>();
    }
    if (!preview_ || !preview_->lastChild || !preview_->lastChild->sceneObject()->activeInHierarchy()) {
        return nullptr;
    }
    return preview_->lastChild.Get();
}

Vector2 LevelBot::FingerAt(Vector2 direction) {
    // A direction of length 1 lies on the joystick's rim. From touch (540, 576) with radius 150,
    // direction (0, 0.5) puts the finger at (540, 651).
    return touch_ + direction * JoystickRadius();
}

std::vector<InputEvent> LevelBot::NextFrame(Ecs::World& world) {
    auto& players = world.GetFilter<PlayerFilter>();
    if (players.IsEmpty()) {
        return Release();
    }
    const ZeltoGame::Components::PlayerComp& player = players.Get1(0);
    const Vector3 playerPosition = players.Get2(0).transform->position();
    const std::optional<Aim> aim = MarkedTarget(world);

    // aimedTarget_ is set only while the finger is down, so a target counts as standing still
    // until then. Afterwards a step of 0.05 in x within 1/60 s reads as 3 units a second, and a
    // flight of 0.5 s leads it by 1.5.
    if (aim && aim->target == aimedTarget_ && lastTargetPosition_) {
        targetVelocity_ = (aim->point - *lastTargetPosition_) / frameTime_;
    } else {
        targetVelocity_ = Vector3::zero;
    }
    lastTargetPosition_ = aim ? std::optional<Vector3>(aim->point) : std::nullopt;

    if (!aim || !player.newspaperStartTransform) {
        return Release();
    }
    const Vector3 start = player.newspaperStartTransform->position();
    // Lead a walking target by the flight's time, the throw's horizontal speed being fixed.
    const Vector3 offset = aim->point - start;
    const float flight = std::sqrt(offset.x * offset.x + offset.z * offset.z) / Constants::StartSpeedXZ;
    const Vector3 led = aim->point + Vector3{targetVelocity_.x, 0.0f, targetVelocity_.z} * flight;
    // Where this throw aims, its mistake included.
    const Vector3 point = led + (fingerDown_ ? aimError_ : Vector3::zero);
    const float ahead = aim->point.z - playerPosition.z;

    if (!fingerDown_) {
        // The returns above come first, so the wait runs down only in frames that have a marked
        // target.
        if (waitFrames_ > 0) {
            --waitFrames_;
            return {};
        }
        // DirectionFor clamps a point outside the z range to y = -1 or 1, so its length is at
        // least 1 and the 0.97 limit turns it down as well.
        if (ahead < NearestStart || ahead > FarthestStart || DirectionFor(start, point).Magnitude() > 0.97f) {
            return {};
        }
        // Judged once, when the target first comes within reach. Asking each frame would give it a
        // new chance of being overlooked every time; as it is, the verdict holds until another
        // target is judged.
        if (aim->target != judgedTarget_) {
            judgedTarget_ = aim->target;
            overlooked_ = skill_.OverlooksTarget();
        }
        if (overlooked_) {
            return {};
        }
        const Vector2 jitter = skill_.TouchJitter();
        touch_ = {(TouchPoint.x + jitter.x) * static_cast<float>(Engine::Screen::width()),
                  (TouchPoint.y + jitter.y) * static_cast<float>(Engine::Screen::height())};
        fingerDown_ = true;
        finger_ = touch_;
        aimedTarget_ = aim->target;
        correction_ = Vector3::zero;
        aimFrames_ = 0;
        steadyFrames_ = 0;
        // Tolerance and mistake are drawn once per throw and then held, so the corrections settle
        // on the mistaken point instead of cancelling the mistake.
        tolerance_ = Tolerance * skill_.ToleranceShare();
        aimError_ = skill_.AimError();
        targetVelocity_ = Vector3::zero;
        return {Pointer(InputEvent::Kind::PointerDown, touch_)};
    }

    if (aim->target != aimedTarget_) {
        // The marker moved on (the target was hit or passed): let this throw go where it points.
        return Release();
    }
    ++aimFrames_;
    // A frame without a marker keeps the correction and the steady count but still adds to
    // aimFrames_, so the upper limit ends the throw even if no marker ever shows.
    if (const Engine::Transform* marker = ShownEndMarker()) {
        const Vector3 landed = marker->position();
        // Measured to the point with lead and mistake included. If that point is at z 20 and the
        // marker at 18, the error of 2 adds 1 to the correction and the next drag aims at 21.
        const Vector3 error{point.x - landed.x, 0.0f, point.z - landed.z};
        steadyFrames_ = error.Magnitude() < tolerance_ ? steadyFrames_ + 1 : 0;
        // What the arc makes of a direction differs from the plain inverse (walls, the ground's
        // height): correct by what the marker shows, a little each frame.
        correction_ = correction_ + error * 0.5f;
    }
    // Two steady frames in a row are needed, and one outside the tolerance starts the count again.
    // Release lifts at the last finger_ sent, so letting go does not shift the aim.
    if ((aimFrames_ >= MinimumAimFrames && steadyFrames_ >= 2) || aimFrames_ >= MaximumAimFrames ||
        ahead < 1.0f) {
        return Release();
    }
    Vector2 direction = DirectionFor(start, point + correction_);
    // The correction can push the aim past the rim. Shortening keeps its bearing: (1.2, 0.5) has
    // length 1.3 and becomes about (0.92, 0.38).
    if (direction.Magnitude() > 1.0f) {
        direction = direction.Normalized();
    }
    finger_ = FingerAt(direction);
    return {Pointer(InputEvent::Kind::PointerMove, finger_)};
}

void LevelBot::Watch(Ecs::World& world) {
    if (auto& players = world.GetFilter<PlayerFilter>(); !players.IsEmpty()) {
        const ZeltoGame::Components::PlayerComp& player = players.Get1(0);
        // The first sighting only records the vehicle, as vehicle_ is still -1. A jump from order
        // 1 to 3 between two calls counts as one swap.
        if (vehicle_ >= 0 && player.currentOrder > vehicle_) {
            ++swapsUp_;
        } else if (vehicle_ >= 0 && player.currentOrder < vehicle_) {
            ++swapsDown_;
        }
        vehicle_ = player.currentOrder;
        progress_ = player.progress;
    }
    auto& texts = world.GetFilter<FeedbackFilter>();
    for (const int i : texts) {
        const Ecs::Entity entity = texts.GetEntity(i);
        const ZeltoGame::Components::UI::FeedbackTextComp& feedback = texts.Get1(i);
        // The insert comes last so that a text still hidden is not marked as counted; it is
        // counted in the first call that finds it active, and once only.
        if (!feedback.text || !feedback.text->sceneObject()->activeInHierarchy() ||
            !counted_.insert(entity).second) {
            continue;
        }
        // Any colour other than the text's own plusColor counts as a miss.
        if (SameColour(feedback.text->color, feedback.plusColor)) {
            ++hits_;
        } else {
            ++misses_;
        }
    }
}

}  // namespace Zelto::App
