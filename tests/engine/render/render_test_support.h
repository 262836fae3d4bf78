#pragma once

#include "engine/math/vector3.h"

#include <gtest/gtest.h>

namespace Engine::Testing {

/// Every test of the rendering program starts from an empty engine with the render module installed
/// and the default screen.
class RenderTest : public ::testing::Test {
  protected:
    RenderTest();
};

/// Loads `scene` (a logical name) in one frame and succeeds when the load fails with an error that
/// holds `message`.
::testing::AssertionResult LoadFails(const char* scene, const char* message);

/// Component-wise within `tolerance`.
::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance);

}  // namespace Engine::Testing
