// The landing ring tells the truth: on every shipped level, a throw let go with the ring on a target's
// visible surface hits that target, for each kind of target and for points across the surface a player
// aims at, thrown from near and from far, the rider riding on as the finger lifts.

#include "ecs/world/system_manager.h"
#include "engine/input/input_feed.h"
#include "engine/math/mathf.h"
#include "engine/scene/find.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/services/spline.h"
#include "engine/services/spline_sample.h"
#include "game/shared/constants.h"
#include "game/targets/target_citizen_comp.h"
#include "game/throw/input_command_system.h"
#include "game/throw/joystick_mono.h"
#include "game/throw/throw_input_comp.h"
#include "game/throw/trajectory_mono.h"
#include "tests/app/shipped_level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace Zelto::App::Testing {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using ZeltoGame::Constants;

/// A point of a target's visible surface: in the space of one of its parts, whose mesh is a unit box
/// (its top at y 0.5) or, for the button's look, a cylinder (its top at y 1); "" names the root, for
/// a passer-by, which stands on the ground. `rests` says whether the ring lies on that surface itself
/// (a solid that ends the arc) or on the ground beneath a part it passes through.
struct SurfacePoint {
    const char* part;
    Vector3 local;
    bool rests;
};

/// Three points a kind's surface is aimed at, one a pass: the middle of what a player aims at, then
/// towards its corners.
std::vector<SurfacePoint> PointsOf(TargetKind kind) {
    switch (kind) {
        case TargetKind::Doorstep:
            return {{"Mat", {0.0f, 0.5f, 0.0f}, false},
                    {"Mat", {0.35f, 0.5f, -0.3f}, false},
                    {"Mat", {-0.35f, 0.5f, 0.3f}, false}};
        case TargetKind::Crates:
            return {{"Crate C", {0.0f, 0.5f, 0.0f}, true},
                    {"Crate A", {-0.2f, 0.5f, 0.2f}, true},
                    {"Crate B", {0.2f, 0.5f, -0.2f}, true}};
        case TargetKind::Bottle:
            return {{"Crate", {0.0f, 0.5f, 0.0f}, true},
                    {"Crate", {0.3f, 0.5f, -0.3f}, true},
                    {"Crate", {-0.3f, 0.5f, 0.3f}, true}};
        case TargetKind::PasserBy:
            return {{"", {0.0f, 0.0f, 0.0f}, false},
                    {"", {0.2f, 0.0f, 0.0f}, false},
                    {"", {-0.2f, 0.0f, 0.0f}, false}};
        case TargetKind::Button:
            return {{"Look", {0.0f, 1.0f, 0.0f}, true},
                    {"Look", {0.3f, 1.0f, 0.0f}, true},
                    {"Look", {0.0f, 1.0f, -0.3f}, true}};
    }
    return {};
}

/// How far ahead of the rider each pass throws from.
constexpr float Distances[] = {10.0f, 17.0f, 24.0f};
/// How close, on the ground, the ring must come to the point aimed at (sideways the stick's steps
/// are the coarser), and how far above a solid surface it may lie (the arc is swept with a sphere of
/// 0.1) or above the ground (the arc's last sample may come short of the ground by less than its
/// step).
constexpr float Sideways = 0.2f;
constexpr float Along = 0.12f;
constexpr float AboveSolid = 0.12f;
constexpr float AboveGround = 0.5f;
constexpr float Below = 0.05f;
/// Frames to bring the ring there, and for the flight.
constexpr int AimFrames = 60;
constexpr int FlightFrames = 120;
/// Where the finger goes down, in pixels from the bottom left.
constexpr Vector2 Touch{270.0f, 300.0f};

/// How far along the ground to aim from `start` for the arc to pass through a point `across` ahead
/// (on the ground) at height `height`: the arc's flight time T to the ground solves
/// 25 t T^2 - (height - start.y + 25 t^2) T - start.y t = 0, t the flight time to the point.
float GroundReach(Vector3 start, float across, float height) {
    const float t = across / Constants::StartSpeedXZ;
    const float g = Constants::Gravity * 0.5f;
    const float a = g * t;
    const float b = -(height - start.y + g * t * t);
    const float c = -start.y * t;
    return Constants::StartSpeedXZ * (-b + std::sqrt(b * b - 4.0f * a * c)) / (2.0f * a);
}

/// The joystick direction that aims at `point` from `start`, the aim's inverse, kept in the disc.
Vector2 DirectionFor(Vector3 start, Vector3 point) {
    const float forward = Engine::Mathf::Clamp01((point.z - start.z - Constants::MinZDistance) /
                                                 (Constants::MaxZDistance - Constants::MinZDistance));
    const float sideways =
        (point.x - start.x) / Engine::Mathf::Lerp(Constants::MinXDistance, Constants::MaxXDistance, forward);
    const Vector2 direction{sideways, forward * 2.0f - 1.0f};
    return direction.Magnitude() > 1.0f ? direction.Normalized() : direction;
}

class LandingRing {
  public:
    struct Outcome {
        /// Whether the ring could be brought onto the point.
        bool placed;
        bool hit;
        /// What went wrong, empty on a hit.
        std::string failure;
    };

    explicit LandingRing(ShippedLevel& level) : level_(level) {
        for (const auto& system : level.controller().systemManager().systems()) {
            if (auto* aiming = dynamic_cast<ZeltoGame::Systems::InputCommandSystem*>(system.get())) {
                aiming_ = aiming;
            }
        }
        const auto joystick = Engine::FindFirstActive<ZeltoGame::Mono::JoystickMono>();
        radius_ = joystick->knobContainer->sizeDelta().x * 0.5f * joystick->knobContainer->lossyScale().x;
        preview_ = Engine::FindFirstActive<ZeltoGame::Mono::TrajectoryMono>();
    }

    /// Throws at `point` of `target` from `distance` before it.
    Outcome Throw(const Target& target, const SurfacePoint& point, float distance) {
        const Engine::Ref<Engine::Transform> part =
            *point.part == '\0' ? target.root : target.root->Find(point.part);
        if (!part) {
            return {false, false, std::string("it has no ") + point.part};
        }
        // Near the road's start the rider needs room to move back and forth.
        const float roadStart = level_.movement().spline->Evaluate(0.0).position.z;
        float riderZ = std::max(part->TransformPoint(point.local).z - distance, roadStart + 2.0f);
        level_.HoldStill(true);
        level_.PlaceRiderAt(riderZ);
        Engine::InputFeed::PointerDown(Touch);
        level_.Frame();
        Vector3 correction = Vector3::zero;
        float forward = 0.0f;
        Vector3 ring;
        Vector3 aim;
        bool onIt = false;
        for (int frame = 0; frame < AimFrames && !onIt; ++frame) {
            aim = Led(target, part->TransformPoint(point.local));
            const Vector3 start = level_.throwStart();
            // Aimed at the ground beyond, so that the arc comes down through the point.
            const Vector3 flat{aim.x - start.x, 0.0f, aim.z - start.z};
            const Vector3 ground = start + flat.Normalized() * GroundReach(start, flat.Magnitude(), aim.y);
            // The stick's forward is kept from the first look (its steps are coarse); the rider's
            // place does the rest along the road.
            Vector2 direction = DirectionFor(start, ground + correction);
            if (frame == 0) {
                forward = direction.y;
            }
            direction.y = forward;
            const Vector2 finger =
                Touch + (direction.Magnitude() > 1.0f ? direction.Normalized() : direction) * radius_;
            Engine::InputFeed::PointerMove(finger);
            level_.Frame();
            ring = preview_->lastChild->position();
            const Vector3 off = aim - ring;
            const float above = ring.y - aim.y;
            onIt = std::abs(off.x) <= Sideways && std::abs(off.z) <= Along && above >= -Below &&
                   above <= (point.rests ? AboveSolid : AboveGround) && (!point.rests || EndsOnAHit());
            // Sideways through the stick; along the road by moving the rider, whose ring moves with it
            // (the stick's forward steps are coarser than a surface).
            correction.x += off.x * 0.7f;
            if (std::abs(off.z) > Along * 0.5f) {
                riderZ += off.z * 0.8f;
                level_.PlaceRiderAt(riderZ);
            }
        }
        if (!onIt) {
            Engine::InputFeed::PointerUp(Touch);
            level_.Frame();
            std::ostringstream message;
            message << "the ring could not be brought onto (" << aim.x << ", " << aim.y << ", " << aim.z
                    << "); it came to (" << ring.x << ", " << ring.y << ", " << ring.z << ")";
            return {false, false, message.str()};
        }
        // The finger lifts while the rider rides on.
        level_.RideOn();
        Engine::InputFeed::PointerUp(Touch);
        for (int frame = 0; frame < FlightFrames; ++frame) {
            level_.Frame();
            level_.HoldStill(true);
            if (ShippedLevel::Hit(target)) {
                return {true, true, {}};
            }
        }
        std::ostringstream message;
        message << "the throw with the ring at (" << ring.x << ", " << ring.y << ", " << ring.z
                << ") missed it";
        return {true, false, message.str()};
    }

  private:
    /// Whether the preview's arc was stopped by what it came down on (rather than ending in the air).
    [[nodiscard]] bool EndsOnAHit() const {
        const auto& aim = aiming_->inputEntity.GetComponent<ZeltoGame::Components::ThrowInputComp>();
        return aim.positions != nullptr && !aim.positions->empty() && aim.positions->back() != aim.endPos;
    }

    /// Where `point` of a walker will be by the time a throw there comes down (a few rounds of: the
    /// flight to where it will be, and where it walks meanwhile).
    [[nodiscard]] Vector3 Led(const Target& target, Vector3 point) const {
        if (target.kind != TargetKind::PasserBy) {
            return point;
        }
        const Vector3 walk = target.root->forward() *
                             target.entity.GetComponent<ZeltoGame::Components::TargetCitizenComp>().speed;
        const Vector3 start = level_.throwStart();
        Vector3 led = point;
        for (int round = 0; round < 3; ++round) {
            led = point + walk * (std::hypot(led.x - start.x, led.z - start.z) / Constants::StartSpeedXZ);
        }
        return led;
    }

    ShippedLevel& level_;
    ZeltoGame::Systems::InputCommandSystem* aiming_ = nullptr;
    float radius_ = 0.0f;
    Engine::Ref<ZeltoGame::Mono::TrajectoryMono> preview_;
};

TEST(LandingRing, AThrowLetGoWithTheRingOnATargetsVisibleSurfaceHitsIt) {
    for (const std::string& scene : ShippedLevels()) {
        for (std::size_t pass = 0; pass < std::size(Distances); ++pass) {
            SCOPED_TRACE(scene + ", thrown from " + std::to_string(Distances[pass]) + " before");
            ShippedLevel level(scene, Portrait);
            level.ClearTheWay();
            LandingRing ring(level);
            for (const Target& target : level.Targets()) {
                const SurfacePoint point = PointsOf(target.kind)[pass];
                const std::string failure = ring.Throw(target, point, Distances[pass]).failure;
                EXPECT_EQ(failure, "")
                    << target.name << ", the " << NameOf(target.kind) << ", at "
                    << (*point.part == '\0' ? "its feet" : point.part) << " (" << point.local.x << ", "
                    << point.local.y << ", " << point.local.z << ")";
                ASSERT_FALSE(level.failed());
            }
        }
    }
}

// From the rider's seat a ring on the ground just behind the crates shows its far half over the top
// crate, where it reads as a ring on the stack: such a throw counts as one at the crates.
// From the rider's seat a ring on the ground just behind the crates shows its far half over the top
// crate, where it reads as a ring on the stack: wherever the ring can come to rest there, the throw
// counts as one at the crates (it passes through their trigger on its way down).
TEST(LandingRing, ARingSeenOverTheCratesFromTheGroundBehindThemHitsThem) {
    constexpr float Behind[] = {3.0f, 4.5f};
    constexpr float From[] = {10.0f, 24.0f};
    for (const std::string& scene : ShippedLevels()) {
        for (const float behind : Behind) {
            for (const float distance : From) {
                SCOPED_TRACE(scene + ", " + std::to_string(behind) + " behind the stack, thrown from " +
                             std::to_string(distance) + " before");
                ShippedLevel level(scene, Portrait);
                level.ClearTheWay();
                LandingRing ring(level);
                const std::vector<Target> targets = level.Targets();
                const auto crates = std::find_if(targets.begin(), targets.end(), [](const Target& t) {
                    return t.kind == TargetKind::Crates;
                });
                if (crates == targets.end()) {
                    break;
                }
                // On the ground beneath the top crate's far side, in that crate's space.
                const SurfacePoint point{"Crate C", {0.0f, -1.5f, behind}, false};
                const LandingRing::Outcome outcome = ring.Throw(*crates, point, distance);
                EXPECT_TRUE(outcome.hit || !outcome.placed) << crates->name << ": " << outcome.failure;
            }
        }
    }
}

}  // namespace
}  // namespace Zelto::App::Testing
