/*
 * Sets the points of a line renderer and checks what reaches the rendered frame. Points are held
 * in a public list that can be resized and indexed through methods or assigned directly. A frame
 * must run before the drawn line can be read.
 */
#include "engine/render/line_renderer.h"

#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/support/assertion_failure.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Engine {
namespace {

using ::testing::ElementsAre;

class LineRendererTest : public Testing::RenderTest {};

TEST_F(LineRendererTest, SetsItsPointsByCountAndIndex) {
    const Ref<LineRenderer> line = SceneObject::Create("Rope")->AddBehaviour<LineRenderer>();
    EXPECT_EQ(line->positionCount(), 0);
    line->SetPositionCount(2);
    line->SetPosition(0, {1, 0, 0});
    line->SetPosition(1, {1, 2, 0});
    EXPECT_EQ(line->GetPosition(1), Vector3(1, 2, 0));
    // Growing fills the new places with zero vectors and keeps the earlier points; shrinking drops
    // points from the end.
    line->SetPositionCount(3);
    EXPECT_EQ(line->GetPosition(2), Vector3::zero);
    line->SetPositionCount(1);
    EXPECT_THAT(line->positions, ElementsAre(Vector3{1, 0, 0}));
#ifndef NDEBUG
    // One point is left, so index 1 is already out of range.
    EXPECT_THROW(line->SetPosition(1, {}), Zelto::TestSupport::AssertionFailure);
    EXPECT_THROW(line->SetPositionCount(-1), Zelto::TestSupport::AssertionFailure);
#endif
}

TEST_F(LineRendererTest, DrawsItsPointsInWorldOrLocalSpaceTintedByItsMaterial) {
    const Ref<SceneObject> object = SceneObject::Create("Rope");
    object->transform()->SetPosition({0, 0, 5});
    object->transform()->SetLocalScale({2, 2, 2});
    const Ref<LineRenderer> line = object->AddBehaviour<LineRenderer>();
    line->positions = {{0, 0, 0}, {0, 1, 0}};
    line->SetMaterial(Material::Create(Color::yellow));
    RunFrame(0.1f);
    ASSERT_EQ(Graphics::lastFrame().lines.size(), 1U);
    // World space is the default: the points come out as given, and the object's position and
    // scale have no effect.
    EXPECT_THAT(Graphics::lastFrame().lines[0].points, ElementsAre(Vector3{0, 0, 0}, Vector3{0, 1, 0}));
    EXPECT_EQ(Graphics::lastFrame().lines[0].material.color, Color::yellow);
    line->useWorldSpace = false;
    RunFrame(0.1f);
    // In local space the points go through the object's transform. (0, 1, 0) is scaled by 2 to (0,
    // 2, 0) and moved to (0, 2, 5).
    EXPECT_THAT(Graphics::lastFrame().lines[0].points, ElementsAre(Vector3{0, 0, 5}, Vector3{0, 2, 5}));
}

}  // namespace
}  // namespace Engine
