#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/scene/scene_object.h"

#include <gtest/gtest.h>

namespace Engine::Testing {

/// A 20 x 20 floor (its top at y = 0) with a wall across the middle: from x = -6 to 6 at z = 0, one
/// unit thick and two high, so that a walk from z < 0 to z > 0 goes round one of its ends. Both
/// modules installed; the shared reset has emptied the engine before.
class NavTest : public ::testing::Test {
  public:
    static constexpr float WallEnd = 6.0f;

  protected:
    NavTest();

    static Ref<SceneObject> MakeBox(const char* name, Vector3 position, Vector3 size);
};

}  // namespace Engine::Testing
