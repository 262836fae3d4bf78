#pragma once

#include "engine/scene/behaviour.h"

/// Runs the ECS self-test scenarios when its scene object is created, one after another, and logs how
/// long each took: "<scenario> completed in <ms> ms", each time counted from zero.
class TestController final : public Engine::Behaviour {
  public:
    /// Runs EntityOperationsTest, FilterValueTest, FilterEventsTest and BitMaskTest in that order. A
    /// scenario's failed checks are logged as errors by the scenario; an exception ends the run.
    static void RunTests();

  protected:
    void Awake() override { RunTests(); }
};
