/*
 * Runs whole frames over a scene holding one entity with a cube to draw, then checks what was
 * queued for drawing and what was written back into the component. The fixture picks the system,
 * loads the scene and fills the component by hand; the tests read the engine's record of the last
 * frame. The changed flag links the two sides: a drawn frame rebuilds the matrix and clears it, a
 * skipped frame leaves it set.
 */
#include "integration/systems/simple_mesh_rendering_system.h"

#include "engine/input/input_feed.h"
#include "engine/input/key.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh.h"
#include "engine/render/primitive_type.h"
#include "integration/components/simple_mesh_renderer_comp.h"
#include "tests/integration/support/integration_test.h"

#include <gtest/gtest.h>

#include <memory>

namespace Zelto::ZeltoEcsIntegration::Testing {
namespace {

using Components::SimpleMeshRendererComp;

class SimpleMeshRenderingSystemTest : public IntegrationTest {
  protected:
    void SetUp() override {
        TestLevelController::UseSystems<Systems::SimpleMeshRenderingSystem>();
        Load("scenes/camera");
        entity_ = World().NewEntity();
        auto& renderer = entity_.AddComponent<SimpleMeshRendererComp>();
        renderer.pos = position_;
        renderer.rot = Engine::Quaternion::identity;
        renderer.scale = Engine::Vector3::one;
        renderer.layer = 3;
        renderer.mesh = Engine::Mesh::Primitive(Engine::PrimitiveType::Cube);
        // The fields above are written directly, so the flag has to be raised by hand to have the
        // matrix built from them.
        renderer.changed = true;
    }

    /// The meshes the last frame queued, which the scene has no renderers for.
    static int QueuedMeshes() { return static_cast<int>(Engine::Graphics::lastFrame().meshes.size()); }

    // Not the origin, so a matrix left at identity would fail the comparison with TRS.
    const Engine::Vector3 position_{0.0f, 1.0f, 8.0f};
    Ecs::Entity entity_;
};

TEST_F(SimpleMeshRenderingSystemTest, DrawsEachComponentForTheMainCameraWithItsRebuiltMatrix) {
    driver_.RunFrame();
    const SimpleMeshRendererComp& renderer = entity_.GetComponent<SimpleMeshRendererComp>();
    EXPECT_FALSE(renderer.changed);
    EXPECT_EQ(renderer.matrix4X4,
              Engine::Matrix4x4::TRS(position_, Engine::Quaternion::identity, Engine::Vector3::one));
    // An ASSERT, because the next line indexes the list and must not run on an empty one.
    ASSERT_EQ(QueuedMeshes(), 1);
    const auto& draw = Engine::Graphics::lastFrame().meshes[0];
    EXPECT_EQ(draw.matrix, renderer.matrix4X4);
    EXPECT_EQ(draw.layer, 3);
    EXPECT_EQ(draw.camera, Engine::Camera::Main());
    // Nothing raises changed again, so this frame shows that drawing does not depend on the flag.
    // The count stays 1 because the record covers a single frame.
    driver_.RunFrame();
    EXPECT_EQ(QueuedMeshes(), 1) << "again every frame";
}

TEST_F(SimpleMeshRenderingSystemTest, HoldingSpaceDrawsAndRebuildsNothing) {
    Engine::InputFeed::KeyDown(Engine::Key::Space);
    driver_.RunFrame();
    EXPECT_EQ(QueuedMeshes(), 0);
    // The flag is still set, so the rebuild is put off, not lost.
    EXPECT_TRUE(entity_.GetComponent<SimpleMeshRendererComp>().changed);
    Engine::InputFeed::KeyUp(Engine::Key::Space);
    driver_.RunFrame();
    EXPECT_EQ(QueuedMeshes(), 1);
}

}  // namespace
}  // namespace Zelto::ZeltoEcsIntegration::Testing
