#pragma once

#include "engine/core/reflect.h"
#include "engine/math/quaternion.h"
#include "engine/physics/joint.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <limits>

namespace Engine {

/// A spring that turns a joint toward its target: torque = positionSpring * angle off target (radians)
/// - positionDamper * angular speed relative to the connected body, at most maximumForce.
struct JointDrive {
    float positionSpring = 0.0f;
    float positionDamper = 0.0f;
    float maximumForce = std::numeric_limits<float>::max();
    ZELTO_REFLECT(JointDrive, (), (positionSpring, positionDamper, maximumForce))
};

enum class JointProjectionMode : std::uint8_t { None, PositionAndRotation };
BOOST_DESCRIBE_ENUM(JointProjectionMode, None, PositionAndRotation)

/// A joint whose anchor stays together while the body turns freely, driven toward `targetRotation`:
/// the body's rotation relative to the connected body (or the world) is pulled toward its rotation
/// when the joint formed times the inverse of `targetRotation`, by `angularXDrive` about the joint's
/// x axis and by `angularYZDrive` about y and z. Drives act before every step.
class ConfigurableJoint final : public Joint {
  public:
    JointDrive angularXDrive;
    JointDrive angularYZDrive;
    Quaternion targetRotation = Quaternion::identity;
    /// PositionAndRotation moves the body back after a step when its anchor drifted more than
    /// `projectionDistance` from the connected one.
    JointProjectionMode projectionMode = JointProjectionMode::None;
    float projectionDistance = 0.1f;
    ZELTO_REFLECT(ConfigurableJoint, (Joint),
                  (angularXDrive, angularYZDrive, targetRotation, projectionMode, projectionDistance))

  private:
    void SetLimits(btGeneric6DofSpring2Constraint& constraint) const override;
    [[nodiscard]] float projectionTolerance() const noexcept override {
        return projectionMode == JointProjectionMode::PositionAndRotation ? projectionDistance : -1.0f;
    }
};

}  // namespace Engine
