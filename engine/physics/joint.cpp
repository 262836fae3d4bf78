#include "engine/physics/joint.h"

#include "engine/physics/character_joint.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/detail/bindings.h"
#include "engine/physics/fixed_joint.h"

#include <algorithm>
#include <numbers>

namespace Engine {
namespace {

constexpr float DegreesToRadians = std::numbers::pi_v<float> / 180.0f;
/// Bullet's middle Euler axis cannot reach a quarter turn.
constexpr float MaximumSwing = 89.0f;

void LockLinear(btGeneric6DofSpring2Constraint& constraint) {
    constraint.setLinearLowerLimit(btVector3(0.0f, 0.0f, 0.0f));
    constraint.setLinearUpperLimit(btVector3(0.0f, 0.0f, 0.0f));
}

}  // namespace

Joint::Joint() = default;
Joint::~Joint() = default;

void FixedJoint::SetLimits(btGeneric6DofSpring2Constraint& constraint) const {
    LockLinear(constraint);
    constraint.setAngularLowerLimit(btVector3(0.0f, 0.0f, 0.0f));
    constraint.setAngularUpperLimit(btVector3(0.0f, 0.0f, 0.0f));
}

Quaternion CharacterJoint::localAxes() const noexcept {
    // x along the twist axis, y along the swing axis (made normal to it).
    const Vector3 x = axis.Normalized();
    const Vector3 z = Vector3::Cross(x, swingAxis).Normalized();
    if (x.SqrMagnitude() == 0.0f || z.SqrMagnitude() == 0.0f) {
        return Quaternion::identity;
    }
    return Quaternion::LookRotation(z, Vector3::Cross(z, x));
}

void CharacterJoint::SetLimits(btGeneric6DofSpring2Constraint& constraint) const {
    LockLinear(constraint);
    const float swing1 = std::clamp(swing1Limit, 0.0f, MaximumSwing) * DegreesToRadians;
    const float swing2 = std::clamp(swing2Limit, 0.0f, 180.0f) * DegreesToRadians;
    constraint.setAngularLowerLimit(btVector3(lowTwistLimit * DegreesToRadians, -swing1, -swing2));
    constraint.setAngularUpperLimit(btVector3(highTwistLimit * DegreesToRadians, swing1, swing2));
}

void ConfigurableJoint::SetLimits(btGeneric6DofSpring2Constraint& constraint) const {
    LockLinear(constraint);
    // A lower limit above the upper one leaves the axis free; the drives turn it.
    constraint.setAngularLowerLimit(btVector3(1.0f, 1.0f, 1.0f));
    constraint.setAngularUpperLimit(btVector3(-1.0f, -1.0f, -1.0f));
}

}  // namespace Engine
