/*
 * Steers an agent one frame at a time: Move plans again from the current position, aims at the
 * next corner, accelerates toward the wanted velocity and walks the result over the mesh.
 * SetDestination plans once up front to learn whether a path exists. The position lives in the
 * transform or in position_, and nextPosition chooses between them for both planning and moving.
 */
#include "engine/nav/nav_mesh_agent.h"

#include "engine/math/quaternion.h"
#include "engine/nav/detail/nav_state.h"
#include "engine/nav/nav_module.h"
#include "engine/runtime/engine_module.h"
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

/// Closer than this to a corner counts as there.
constexpr float CornerReached = 1.0e-3f;
/// Slower than this, the agent does not turn.
constexpr float TurnSpeed = 1.0e-3f;

detail::NavState& State() {
    return FindModule<NavModule>()->state();
}

Vector3 Flat(Vector3 v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

bool NavMeshAgent::SetDestination(Vector3 target) {
    detail::NavState& state = State();
    state.EnsureMesh();
    const std::optional<Vector3> onMesh = state.Nearest(target, {2.0f, 4.0f, 2.0f});
    if (!onMesh) {
        // A failed request also drops the earlier destination, so the agent brakes instead of
        // going on to the old target.
        ResetPath();
        return false;
    }
    destination_ = *onMesh;
    Replan();
    // A partial path passes this test: the agent then walks to the reachable end of it.
    if (path_.status == NavMeshPathStatus::PathInvalid) {
        ResetPath();
        return false;
    }
    return true;
}

Vector3 NavMeshAgent::destination() const {
    return destination_.value_or(nextPosition());
}

void NavMeshAgent::ResetPath() {
    destination_.reset();
    path_ = {};
}

float NavMeshAgent::remainingDistance() const noexcept {
    return hasPath() ? path_.Length() : 0.0f;
}

Vector3 NavMeshAgent::nextPosition() const {
    // With updatePosition on, the transform wins over position_, so a move of the object from
    // outside is taken up in the next frame.
    return updatePosition || !position_ ? transform()->position() : *position_;
}

void NavMeshAgent::SetNextPosition(Vector3 position) {
    position_ = State().Nearest(position, {2.0f, 4.0f, 2.0f}).value_or(position);
}

void NavMeshAgent::Warp(Vector3 position) {
    SetNextPosition(position);
    transform()->SetPosition(*position_);
    velocity_ = {};
    desiredVelocity_ = {};
    if (destination_) {
        // Planning starts at nextPosition, so this has to follow the move above.
        Replan();
    }
}

// Needs a destination: callers set or check destination_ first.
void NavMeshAgent::Replan() {
    path_ = State().CalculatePath(nextPosition(), *destination_);
}

void NavMeshAgent::Move(float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0.0f)) {
        return;
    }
    detail::NavState& state = State();
    const Vector3 from = nextPosition();
    desiredVelocity_ = {};
    if (destination_) {
        Replan();
        const float remaining = path_.Length();
        if (path_.corners.size() >= 2 && remaining > stoppingDistance) {
            // Corner 0 is the start. Corners already reached are passed over, since a heading to
            // them would have almost no length; the last corner is never passed.
            std::size_t next = 1;
            while (next + 1 < path_.corners.size() &&
                   Vector3::Distance(from, path_.corners[next]) < CornerReached) {
                ++next;
            }
            const Vector3 heading = (path_.corners[next] - from).Normalized();
            // Slow enough to stop at the end with the acceleration it has.
            const float braking =
                std::sqrt(2.0f * std::max(acceleration, 0.0f) * (remaining - stoppingDistance));
            // With acceleration 8 and 0.25 units left to the stopping point, braking is sqrt(2 * 8
            // * 0.25) = 2, below the default speed of 3.5; with 1 unit left it is 4, so speed caps
            // it.
            desiredVelocity_ = heading * std::min(speed, braking);
        }
    }
    // Without a destination the wanted velocity is zero, so this same step brings the agent to
    // rest.
    velocity_ = Vector3::MoveTowards(velocity_, desiredVelocity_, std::max(acceleration, 0.0f) * seconds);
    const Vector3 to = state.MoveAlongSurface(from, from + velocity_ * seconds);
    position_ = to;
    if (updatePosition) {
        transform()->SetPosition(to);
    }
    if (updateRotation && Flat(velocity_).Magnitude() > TurnSpeed) {
        Turn(Flat(velocity_), seconds);
    }
}

void NavMeshAgent::Turn(Vector3 heading, float seconds) const {
    const Ref<Transform> own = transform();
    // The floor of zero keeps the clamp range below in order. At 120 degrees per second, a frame
    // of 0.02 seconds turns at most 2.4 degrees.
    const float step = std::max(angularSpeed, 0.0f) * seconds;
    if (updateUpAxis) {
        own->SetRotation(Quaternion::RotateTowards(own->rotation(), Quaternion::LookRotation(heading), step));
        return;
    }
    // About the world's up only, keeping the object's tilt.
    const float yaw = Vector3::SignedAngle(Flat(own->forward()), heading, Vector3::up);
    own->SetRotation(Quaternion::AngleAxis(std::clamp(yaw, -step, step), Vector3::up) * own->rotation());
}

}  // namespace Engine
