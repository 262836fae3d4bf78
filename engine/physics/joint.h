#pragma once

#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/behaviour.h"

#include <memory>

class btGeneric6DofSpring2Constraint;

namespace Engine {

namespace detail {
class PhysicsWorld;
struct JointBinding;
}  // namespace detail

/// The base of the joints (FixedJoint, CharacterJoint, ConfigurableJoint): it ties the Rigidbody on
/// its own object to `connectedBody`, or to its place in the world when that is missing. The anchor
/// is the joint object's origin, the joint's axes its local axes, both as they are when the joint
/// forms: when it, its body and the connected body all run (it forms again after any of them
/// changes, or after `connectedBody` changes). Without a running Rigidbody on its object a joint does
/// nothing.
class Joint : public Behaviour {
  public:
    ~Joint() override;

    Ref<Rigidbody> connectedBody;
    /// Whether the two bodies still collide with each other.
    bool enableCollision = false;
    /// Kept for scenes that set it: Bullet's joint solver has no preprocessing pass to switch, so the
    /// value changes nothing.
    bool enablePreprocessing = true;
    ZELTO_REFLECT(Joint, (), (connectedBody, enableCollision, enablePreprocessing))

    /// Whether the joint holds its bodies now (formed in the physics world).
    [[nodiscard]] bool isFormed() const noexcept { return binding_ != nullptr; }

  protected:
    Joint();

  private:
    friend class detail::PhysicsWorld;
    friend struct detail::JointBinding;

    /// The joint's axes in its object's local space, as a rotation (the identity: the object's axes).
    [[nodiscard]] virtual Quaternion localAxes() const noexcept { return Quaternion::identity; }
    /// Sets the free, limited and locked axes; called before every step while formed.
    virtual void SetLimits(btGeneric6DofSpring2Constraint& constraint) const = 0;
    /// How far the anchors may drift apart before the body is moved back; below 0 for no projection.
    [[nodiscard]] virtual float projectionTolerance() const noexcept { return -1.0f; }

    /// Set while the joint is formed.
    std::unique_ptr<detail::JointBinding> binding_;
};

}  // namespace Engine
