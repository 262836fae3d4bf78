#pragma once

#include "ecs/world/entity.h"
#include "engine/core/ref.h"
#include "engine/scene/transform.h"
#include "tests/integration/support/integration_test.h"
#include "tests/integration/support/probe_system.h"

#include <string_view>

namespace Zelto::Tween::Testing {

/// A level of the stage scene (tests/fixtures/tween/scenes/stage) with LevelLoadingSystem, TweenSystem
/// and a ProbeSystem after it (`probe`, which sees each frame's written poses): "Cube" at (1, 2, 3) and
/// "Other Cube" at (-4, 0, 0), bound roots; "Child" at local (1, 0, 0), bound, under the unbound "Parent" at
/// (10, 0, 0), turned 90 degrees about y and scaled by 2; "Button", an unbound root of scale 0.5 at (0, 0,
/// 5). The scene loads in a frame of no time, so sequences started in a test body begin on the next frame.
/// Frames of other lengths than the driver's: `HeadlessDriver frames(0.25f)`.
class TweenTest : public ZeltoEcsIntegration::Testing::IntegrationTest {
  protected:
    void SetUp() override;

    ZeltoEcsIntegration::Testing::ProbeSystem* probe_ = nullptr;

    [[nodiscard]] static Engine::Ref<Engine::Transform> TransformOf(std::string_view path) {
        return Object(path)->transform();
    }
};

}  // namespace Zelto::Tween::Testing
