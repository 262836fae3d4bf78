#pragma once

#include "engine/core/reflect.h"
#include "engine/physics/joint.h"

namespace Engine {

/// Holds its body at its pose relative to the connected body (or the world): no motion on any axis.
class FixedJoint final : public Joint {
  public:
    ZELTO_REFLECT(FixedJoint, (Joint), ())

  private:
    void SetLimits(btGeneric6DofSpring2Constraint& constraint) const override;
};

}  // namespace Engine
