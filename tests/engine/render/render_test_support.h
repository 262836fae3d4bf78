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

/// Component-wise within `tolerance`.
::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance);

}  // namespace Engine::Testing
