/*
 * Carries one touch from grab to release; a live input entity marks that a touch is in progress.
 * Each held frame computes the aim, solves a launch velocity for it and passes both to RenderLine,
 * which cuts the arc at the first obstacle and writes fitted values back into the ThrowInputComp.
 * The release reads those values and computes no aim of its own. Awake must have made the preview
 * before Update runs, since Update uses it without a check.
 */
#include "game/throw/input_command_system.h"

#include "base/assert.h"
#include "engine/assets/template.h"
#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/shared/animation_constants.h"
#include "game/shared/constants.h"
#include "game/shared/physics_layers.h"
#include "game/system_maker.h"
#include "game/throw/free_throw_comp.h"
#include "game/throw/game_math.h"
#include "game/throw/newspaper_comp.h"
#include "game/throw/throw_feature.h"
#include "integration/entity_extensions.h"
#include "integration/scene_object_entity.h"
#include "lib/debug/zel_debug.h"
#include "lib/utils/timer.h"

#include <algorithm>

namespace ZeltoGame::Systems {
namespace {

using Components::PlayerComp;
using Components::ThrowInputComp;
using Engine::Mathf;
using Engine::Vector3;
using Zelto::ZeltoEcsIntegration::EntityExtensions;

/// The sphere the arc is swept with, and the longest sweep between two of its sub-points.
constexpr float CastRadius = 0.1f;
constexpr float SubStepLength = 0.1f;
/// Added around a step's box before asking whether anything is near: more than rounding can move it.
constexpr float CullSlack = 0.05f;
/// The debug cross at a hit.
constexpr float HitCrossRadius = 0.25f;
constexpr float HitCrossSeconds = 1.0f;

}  // namespace

// Snaps both axes to hundredths; the forward factor then sets the reach and also the width of the
// sideways range. A direction of (0.255, 0) gives forward = ceil(50) / 100 = 0.5 and sideways =
// ceil(25.5) / 100 = 0.26, so z is the midpoint of its range and x is 0.26 of the midpoint of the
// X range.
Vector3 InputCommandSystem::AimVector(Engine::Vector2 inputDirection) noexcept {
    const float forward = Mathf::Ceil((inputDirection.y + 1.0f) * 0.5f * InputSensitivity) / InputSensitivity;
    const float sideways = Mathf::Ceil(inputDirection.x * InputSensitivity) / InputSensitivity;
    return {Mathf::Lerp(Constants::MinXDistance, Constants::MaxXDistance, forward) * sideways, 0.0f,
            Mathf::Lerp(Constants::MinZDistance, Constants::MaxZDistance, forward)};
}

void InputCommandSystem::Awake() {
    ZELTO_ASSERT(!playerFilter->IsEmpty(),
                 "the level's character, with an animator, to make the preview from");
    const PlayerComp& player = playerFilter->Get1(0);
    const Engine::Ref<Engine::SceneObject> preview = Engine::Instantiate(player.pointTrajectoryTemplate);
    pointTrajectory = preview->GetBehaviour<Mono::TrajectoryMono>();
    pointTrajectory->Deactivate();
}

void InputCommandSystem::Update() {
    // Returns before any input is read, so a touch still held when the level ends throws nothing.
    if (levelState->IsLevelOver()) {
        pointTrajectory->Deactivate();
        active = false;
        return;
    }
    const Components::JoystickInputComp& joystick = joystickInputFilter->Get1(0);
    Engine::Animator& animator = *playerFilter->Get2(0).animator;

    // The IsAlive test allows one input entity at a time: a further start while one lives neither
    // makes a second nor replays the grab.
    if (joystick.inputStartedThisFrame && !inputEntity.IsAlive()) {
        inputEntity = world->NewEntity();
        inputEntity.AddComponent<ThrowInputComp>();
        AnimationConstants::characterPostmanAnimController_Play_Grab_1(animator);
    }

    // inputStarted already reads false in the frame of the lift, so this block is skipped then and
    // the arc stays as the last held frame left it.
    if (joystick.inputStarted && inputEntity.IsAlive()) {
        if (!playerFilter->Get1(0).newspaperEntity.IsAlive()) {
            InitiateNewspaper();
        }
        const PlayerComp& player = playerFilter->Get1(0);
        auto& throwInput = inputEntity.GetComponent<ThrowInputComp>();
        const Vector3 aim = AimVector(joystick.inputDirection);
        throwInput.xzDir = aim.Normalized();
        throwInput.totalDistance = aim.Magnitude();
        // Horizontal speed is constant, so the flight time follows from the distance alone, and
        // the vertical velocity is solved for reaching height 0 in that time. Both are provisional
        // until RenderLine refits them.
        throwInput.totalTime = throwInput.totalDistance / Constants::StartSpeedXZ;
        throwInput.initVelY = GameMath::PredictInitYVel(player.newspaperStartTransform->position().y, 0.0f,
                                                        Constants::Gravity, throwInput.totalTime);
        RenderLine(player, throwInput);
    }

    if (joystick.inputEndedThisFrame && inputEntity.IsAlive()) {
        AnimationConstants::characterPostmanAnimController_Play_Throw_1(animator);
        if (!playerFilter->Get1(0).newspaperEntity.IsAlive()) {
            // The character was replaced since the last held frame: its successor throws.
            InitiateNewspaper();
        }
        PlayerComp& player = playerFilter->Get1(0);
        // StartFreeThrow reads both the newspaper handle and the input entity, so it must run
        // before either is let go.
        StartFreeThrow(player);
        // The thrown newspaper may still be alive at the next touch; without this reset the
        // IsAlive tests above would take it for one in the hand and no new one would be made.
        player.newspaperEntity = Zelto::Ecs::Entity::Null;
        pointTrajectory->Deactivate();
        inputEntity.Destroy();
    }
}

void InputCommandSystem::InitiateNewspaper() {
    PlayerComp& player = playerFilter->Get1(0);
    const Zelto::Ecs::Entity newspaper =
        Zelto::ZeltoEcsIntegration::SceneObjectEntity::CreateEntity(*world, player.newspaperEntityTemplate);
    const Engine::Ref<Engine::Transform> transform = EntityExtensions::GetTransform(newspaper);
    transform->SetParent(player.newspaperTransform, false);
    transform->SetLocalPositionAndRotation(Vector3::zero, Engine::Quaternion::identity);
    transform->SetLocalScale(Vector3::one);
    player.newspaperEntity = newspaper;
}

void InputCommandSystem::RenderLine(const PlayerComp& playerComp, ThrowInputComp& throwInputComp) {
    const Vector3 start = playerComp.newspaperStartTransform->position();
    trajectoryPositionList.clear();
    trajectoryPositionList.push_back(start);
    Vector3 prev = start;
    const Engine::LayerMask defaultLayer = Engine::LayerMask::Of(PhysicsLayers::DefaultLayer());
    // Twice the aimed distance, rounded up, bounds the samples: 3.2 gives 7 steps, so i runs from
    // 1 to 6. The start point is already in the list, which keeps front() and back() valid when
    // the loop adds nothing.
    const int steps = Mathf::CeilToInt(throwInputComp.totalDistance * 2.0f);
    bool hit = false;
    for (int i = 1; i < steps && !hit; ++i) {
        const float distance = static_cast<float>(i) * Constants::DistanceInterval;
        const Vector3 p = GameMath::PredictPos(start, throwInputComp.xzDir, distance, Constants::StartSpeedXZ,
                                               start.y, throwInputComp.initVelY, Constants::Gravity);
        // The step is swept in short casts, the first of which (from prev to itself) hits nothing; a
        // step with no collider near it has nothing for them to find.
        const int subPoints = std::max(2, Mathf::CeilToInt((p - prev).Magnitude() / SubStepLength));
        const Vector3 reach = Vector3::one * (CastRadius + CullSlack);
        const bool mayHit = Engine::Physics::MayHitInside(Vector3::Min(prev, p) - reach,
                                                          Vector3::Max(prev, p) + reach, defaultLayer);
        Vector3 origin = prev;
        for (int j = 0; mayHit && j < subPoints; ++j) {
            const Vector3 q =
                prev + (p - prev) * Mathf::Clamp01(static_cast<float>(j) / static_cast<float>(subPoints - 1));
            const Vector3 toward = q - origin;
            const Vector3 direction = toward.Normalized();
            const std::optional<Engine::RaycastHit> cast =
                Engine::Physics::SphereCast(origin, CastRadius, direction, toward.Magnitude(), defaultLayer);
            if (cast) {
                ZeltoLib::DebugUtils::ZelDebug::DrawCross(cast->collider->bounds().ClosestPoint(cast->point),
                                                          HitCrossRadius, Engine::Color::black,
                                                          HitCrossSeconds);
                // The end point is put on the sweep's own line, as far from origin as the contact
                // point is, so the preview does not bend towards a contact at the sphere's side.
                trajectoryPositionList.push_back(origin + direction * (cast->point - origin).Magnitude());
                hit = true;
                break;
            }
            origin = q;
        }
        if (!hit) {
            throwInputComp.endPos = p;
            trajectoryPositionList.push_back(p);
            prev = p;
        }
    }

    // The arc is fitted to the points found: it ends at the last one.
    const Vector3 first = trajectoryPositionList.front();
    const Vector3 last = trajectoryPositionList.back();
    // Measured on the ground plane, since StartSpeedXZ is a horizontal speed. An arc cut short
    // gets a shorter time and a velocity solved for the last point's height instead of 0.
    throwInputComp.totalDistance = Vector3::Distance({first.x, 0.0f, first.z}, {last.x, 0.0f, last.z});
    throwInputComp.totalTime = throwInputComp.totalDistance / Constants::StartSpeedXZ;
    throwInputComp.initVelY =
        GameMath::PredictInitYVel(start.y, last.y, Constants::Gravity, throwInputComp.totalTime);
    // A pointer, not a copy: the list must outlive its use through the component, and the next
    // pass changes what is seen there.
    throwInputComp.positions = &trajectoryPositionList;

    pointTrajectory->Activate(static_cast<int>(trajectoryPositionList.size()));
    pointTrajectory->SetPositions(trajectoryPositionList);
}

void InputCommandSystem::StartFreeThrow(const PlayerComp& playerComp) const {
    const Zelto::Ecs::Entity newspaper = playerComp.newspaperEntity;
    EntityExtensions::GetTransform(newspaper)->SetParent(nullptr, true);
    newspaper.GetComponent<Components::NewspaperComp>().trail->SetActive(true);
    const ThrowInputComp& throwInput = inputEntity.GetComponent<ThrowInputComp>();
    const Vector3 start = playerComp.newspaperStartTransform->position();
    // The values are copied into the flight because Update destroys the input entity after this
    // call.
    auto& freeThrow = newspaper.AddComponent<Components::FreeThrowComp>();
    freeThrow.xzDir = throwInput.xzDir;
    freeThrow.totalDistance = throwInput.totalDistance;
    freeThrow.initVelY = throwInput.initVelY;
    freeThrow.startY = start.y;
    freeThrow.startPos = start;
    freeThrow.destPos = throwInput.endPos;
    freeThrow.timer = ZeltoLib::Utils::Timer(throwInput.totalTime);
}

}  // namespace ZeltoGame::Systems

namespace ZeltoGame {

constinit const SystemMaker InputCommandSystemMaker = SystemMaker::Of<Systems::InputCommandSystem>();

}  // namespace ZeltoGame
