/*
 * Moves thrown newspapers along a precomputed arc and then gives them over to physics. Each fixed
 * step advances every flight's timer, turns its normalized time into a distance and places the
 * body at the arc's point for it. When the timer is done, the body becomes dynamic with a matching
 * velocity, and FreeThrowComp is swapped for the component that destroys it off screen, so this
 * system no longer moves it.
 */
#include "game/throw/free_throw_system.h"

#include "ecs/world/dtime.h"
#include "engine/physics/rigidbody.h"
#include "game/shared/constants.h"
#include "game/system_maker.h"
#include "game/throw/game_math.h"
#include "game/throw/throw_feature.h"
#include "integration/components/destroy_out_of_screen_comp.h"

namespace ZeltoGame::Systems {
namespace {

/// The box that must leave the camera's view before a handed-over newspaper is destroyed.
constexpr Engine::Vector3 OutOfScreenBounds{1.0f, 1.0f, 1.0f};

}  // namespace

void FreeThrowSystem::FixedUpdate() {
    HandleFreeThrow();
}

// The vertical speed comes from the arc's formula and the horizontal from the last step: a
// displacement of 0.2 gives a speed of 6.
Engine::Vector3 FreeThrowSystem::HandOverVelocity(Engine::Vector3 target, Engine::Vector3 lastPos,
                                                  float initVelY, float elapsed) noexcept {
    return {(target.x - lastPos.x) * HandOverDisplacementFactor, initVelY - Constants::Gravity * elapsed,
            (target.z - lastPos.z) * HandOverDisplacementFactor};
}

void FreeThrowSystem::HandleFreeThrow() const {
    for (const int i : *freeThrowFilter) {
        Engine::Rigidbody& body = *freeThrowFilter->Get2(i).engineRigidbody;
        Components::FreeThrowComp& flight = freeThrowFilter->Get3(i);
        flight.timer.Update(Zelto::Ecs::DTime::fixedDeltaTime);
        // Read before the move below, since the hand-over needs the distance covered in this last
        // step.
        flight.lastPos = body.position();
        const float distance = flight.totalDistance * flight.timer.NormalizedTime();
        // PredictPos recovers the time as distance / StartSpeedXZ, so `totalDistance` and the
        // timer's duration must fit that speed for the height to match the time passed.
        const Engine::Vector3 target =
            GameMath::PredictPos(flight.startPos, flight.xzDir, distance, Constants::StartSpeedXZ,
                                 flight.startY, flight.initVelY, Constants::Gravity);
        body.MovePosition(target);
        if (!flight.timer.Done()) {
            continue;
        }
        // Kinematic mode ends before the velocity is set, so that the velocity goes to a body
        // physics already drives.
        body.isKinematic = false;
        body.collisionDetectionMode = Engine::CollisionDetectionMode::ContinuousDynamic;
        body.SetVelocity(
            HandOverVelocity(target, flight.lastPos, flight.initVelY, flight.timer.TimePassed()));
        const Zelto::Ecs::Entity newspaper = freeThrowFilter->GetEntity(i);
        newspaper.AddComponent<Zelto::ZeltoEcsIntegration::Components::DestroyOutOfScreenComp>().boundSize =
            OutOfScreenBounds;
        // The row stays until the loop ends; the filter drops it then.
        newspaper.RemoveComponent<Components::FreeThrowComp>();
    }
}

}  // namespace ZeltoGame::Systems

namespace ZeltoGame {

// `constinit` guarantees initialization at compile time, so the maker does not depend on the order
// in which static objects are initialized.
constinit const SystemMaker FreeThrowSystemMaker = SystemMaker::Of<Systems::FreeThrowSystem>();

}  // namespace ZeltoGame
