#include "engine/render/trail_renderer.h"

#include "engine/render/graphics.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/engine/render/render_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TrailRendererTest : public Testing::RenderTest {
  protected:
    TrailRendererTest() {
        object_ = SceneObject::Create("Trail");
        trail_ = object_->AddBehaviour<TrailRenderer>();
        trail_->time = 0.25f;
        trail_->minVertexDistance = 0.5f;
    }

    /// Puts the object at z, then runs a frame of 0.1 s.
    void MoveAndRun(float z) {
        object_->transform()->SetPosition({0, 0, z});
        RunFrame(0.1f);
    }

    Ref<SceneObject> object_;
    Ref<TrailRenderer> trail_;
};

TEST_F(TrailRendererTest, FollowsItsObjectAndDropsPointsOlderThanItsTime) {
    MoveAndRun(0.0f);
    MoveAndRun(0.25f);  // too close to the last point
    MoveAndRun(1.0f);
    EXPECT_THAT(trail_->GetPositions(), ElementsAre(Vector3{0, 0, 0}, Vector3{0, 0, 1}));
    ASSERT_EQ(Graphics::lastFrame().lines.size(), 1U);
    // Drawn from the newest point to the oldest.
    EXPECT_THAT(Graphics::lastFrame().lines[0].points, ElementsAre(Vector3{0, 0, 1}, Vector3{0, 0, 0}));
    MoveAndRun(2.0f);
    MoveAndRun(3.0f);  // 0.4 s after the first point
    EXPECT_THAT(trail_->GetPositions(), ElementsAre(Vector3{0, 0, 1}, Vector3{0, 0, 2}, Vector3{0, 0, 3}));
    trail_->emitting = false;
    MoveAndRun(4.0f);
    MoveAndRun(5.0f);
    EXPECT_THAT(trail_->GetPositions(), ElementsAre(Vector3{0, 0, 3}));
    EXPECT_THAT(Graphics::lastFrame().lines, IsEmpty());  // one point draws nothing
}

TEST_F(TrailRendererTest, StartsEmptyWhenShownAgain) {
    MoveAndRun(0.0f);
    MoveAndRun(1.0f);
    object_->SetActive(false);
    MoveAndRun(20.0f);
    EXPECT_EQ(trail_->positionCount(), 2);  // a hidden trail does not follow
    object_->SetActive(true);
    EXPECT_EQ(trail_->positionCount(), 0);
    MoveAndRun(21.0f);
    EXPECT_THAT(trail_->GetPositions(), ElementsAre(Vector3{0, 0, 21}));
}

}  // namespace
}  // namespace Engine
