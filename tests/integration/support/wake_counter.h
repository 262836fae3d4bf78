#pragma once

#include "engine/scene/behaviour.h"

namespace Zelto::ZeltoEcsIntegration::Testing {

/// Counts the Awakes of every instance, for tests of what wakes when.
class WakeCounter final : public Engine::Behaviour {
  public:
    /// Awakes since the count was last reset (before each test).
    static inline int awakes = 0;

  protected:
    void Awake() override { ++awakes; }
};

}  // namespace Zelto::ZeltoEcsIntegration::Testing
