#pragma once

#include "engine/core/reflect.h"
#include "engine/math/vector3.h"
#include "engine/physics/joint.h"

namespace Engine {

/// A ball joint with limits, for ragdoll limbs: the anchor stays together; the body twists about
/// `axis` between the two twist limits and swings about `swingAxis` up to `swing1Limit` and about
/// the axis normal to both up to `swing2Limit`. Angles in degrees; a swing beyond 89 counts as 89.
class CharacterJoint final : public Joint {
  public:
    /// The twist axis, in the object's local space.
    Vector3 axis = Vector3::right;
    Vector3 swingAxis = Vector3::up;
    float lowTwistLimit = -20.0f;
    float highTwistLimit = 70.0f;
    float swing1Limit = 40.0f;
    float swing2Limit = 40.0f;
    /// When the anchors drift more than `projectionDistance` apart (a joint the solver cannot hold),
    /// the body is moved back to that distance after the step.
    bool enableProjection = false;
    float projectionDistance = 0.1f;
    ZELTO_REFLECT(CharacterJoint, (Joint),
                  (axis, swingAxis, lowTwistLimit, highTwistLimit, swing1Limit, swing2Limit, enableProjection,
                   projectionDistance))

  private:
    [[nodiscard]] Quaternion localAxes() const noexcept override;
    void SetLimits(btGeneric6DofSpring2Constraint& constraint) const override;
    [[nodiscard]] float projectionTolerance() const noexcept override {
        return enableProjection ? projectionDistance : -1.0f;
    }
};

}  // namespace Engine
