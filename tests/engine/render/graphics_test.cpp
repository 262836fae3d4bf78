/*
 * Follows draw requests from the calls that make them to the frame record that rendering leaves
 * behind. Meshes queued for a frame, meshes drawn at once and debug lines each go into their own
 * list, and every camera entry holds indices into the shared mesh list. Running a frame consumes
 * the queues, so a request shows once unless it has a duration. An installed backend is shown each
 * frame as it is rendered; without one, the last frame can still be read.
 */
#include "engine/render/graphics.h"

#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "engine/render/debug_draw.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/support/assertion_failure.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// A mesh of three sub-meshes, one triangle each.
Ref<Mesh> ThreePartMesh() {
    // All three sub-meshes share the same vertices and differ only by index, so a test can tell
    // them apart by the sub-mesh number alone.
    Ref<Mesh> mesh = Mesh::Create("Parts");
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->SetSubMeshCount(3);
    for (int i = 0; i < 3; ++i) {
        mesh->SetTriangles({0, 1, 2}, i);
    }
    return mesh;
}

/// Keeps the frame number and mesh count of every frame it is shown.
class CountingBackend final : public RenderBackend {
  public:
    explicit CountingBackend(std::vector<int>& seen) : seen_(seen) {}
    void Draw(const RenderFrame& frame) override {
        // Packs both numbers into one: 101 is frame 1 with one mesh, 200 is frame 2 with none.
        // This stays readable while a frame has fewer than 100 meshes.
        seen_.push_back(frame.frame * 100 + static_cast<int>(frame.meshes.size()));
    }

  private:
    // Only a reference, so the test's vector outlives the backend's last Draw and can be read
    // after the backend is gone.
    std::vector<int>& seen_;
};

class GraphicsTest : public Testing::RenderTest {
  protected:
    GraphicsTest() {
        near_ = SceneObject::Create("Near")->AddBehaviour<Camera>();
        far_ = SceneObject::Create("Far")->AddBehaviour<Camera>();
        // Only bit 4 is set, so this camera sees layer 4 and nothing else.
        far_->cullingMask = 1U << 4;
    }

    Ref<Camera> near_;
    Ref<Camera> far_;
};

TEST_F(GraphicsTest, QueuesMeshesForOneFrameOnTheirLayerAndCamera) {
    const Ref<Mesh> parts = ThreePartMesh();
    const Ref<Material> red = Material::Create(Color::red);
    const Matrix4x4 place = Matrix4x4::Translate({0, 0, 5});
    // Without a sub-mesh number the call expands to one entry for each sub-mesh, so the three
    // calls here give 3 + 1 + 1 = 5 entries.
    Graphics::DrawMesh(parts, place, red, 0);         // every sub-mesh, every camera
    Graphics::DrawMesh(parts, place, red, 4, {}, 1);  // one sub-mesh, on layer 4
    Graphics::DrawMesh(Mesh::Primitive(PrimitiveType::Cube), place, {}, 4, near_);  // for one camera
    red->SetColor(Color::blue);  // queued meshes are drawn as their material looks at rendering
    RunFrame(0.1f);

    const RenderFrame& frame = Graphics::lastFrame();
    ASSERT_EQ(frame.meshes.size(), 5U);
    EXPECT_EQ(frame.meshes[0].subMesh, 0);
    EXPECT_EQ(frame.meshes[2].subMesh, 2);
    EXPECT_EQ(frame.meshes[3].subMesh, 1);
    EXPECT_EQ(frame.meshes[3].layer, 4);
    EXPECT_EQ(frame.meshes[0].material.color, Color::blue);
    EXPECT_EQ(frame.meshes[4].material.color, Color::white);  // no material
    EXPECT_EQ(frame.meshes[0].matrix, place);
    ASSERT_EQ(frame.cameras.size(), 2U);
    // The numbers are positions in frame.meshes. Entry 3 is the single sub-mesh on layer 4; entry
    // 4 is on that layer too, but was queued for the first camera alone.
    EXPECT_THAT(frame.cameras[0].meshes, ElementsAre(0, 1, 2, 3, 4));
    EXPECT_THAT(frame.cameras[1].meshes, ElementsAre(3));  // layer 4 only, and not near's own mesh

    // No mesh was queued again, so the next frame is empty.
    RunFrame(0.1f);
    EXPECT_THAT(Graphics::lastFrame().meshes, IsEmpty());
#ifndef NDEBUG
    EXPECT_THROW(Graphics::DrawMesh({}, place, red, 0), Zelto::TestSupport::AssertionFailure);
    // Layers are bits of a 32-bit mask, so 31 is the highest and 32 is refused. Likewise sub-mesh
    // 3 is past the end of a mesh with sub-meshes 0 to 2.
    EXPECT_THROW(Graphics::DrawMesh(parts, place, red, 32), Zelto::TestSupport::AssertionFailure);
    EXPECT_THROW(Graphics::DrawMesh(parts, place, red, 0, {}, 3), Zelto::TestSupport::AssertionFailure);
#endif
}

TEST_F(GraphicsTest, DrawsAtOnceWithTheActiveMaterialAsItLooksThenEachSubMeshOnce) {
    const Ref<Mesh> parts = ThreePartMesh();
    const Ref<Material> material = Material::Create(Color::red);
    // The material has a single pass, number 0. The failed call activates nothing; the next one
    // makes this the material that DrawMeshNow uses.
    EXPECT_FALSE(material->ActivatePass(1));
    EXPECT_TRUE(material->ActivatePass(0));
    Graphics::DrawMeshNow(parts, Matrix4x4::identity, 1);
    // The material stays active, so the next draw picks up the new colour and texture without
    // another ActivatePass. The draw already made keeps red, unlike a queued mesh, which takes its
    // material's look at rendering.
    material->SetColor(Color::green);
    material->SetMainTexture("textures/grass");
    Graphics::DrawMeshNow(parts, Matrix4x4::identity);
    RunFrame(0.1f);

    const std::vector<RenderFrame::MeshDraw>& drawn = Graphics::lastFrame().immediate;
    // One entry for the single sub-mesh, then three for the whole mesh.
    ASSERT_EQ(drawn.size(), 4U);
    EXPECT_EQ(drawn[0].subMesh, 1);
    EXPECT_EQ(drawn[0].material.color, Color::red);
    EXPECT_EQ(drawn[0].material.mainTexture, "");
    EXPECT_EQ(drawn[1].subMesh, 0);
    EXPECT_EQ(drawn[3].subMesh, 2);
    EXPECT_EQ(drawn[3].material.color, Color::green);
    EXPECT_EQ(drawn[3].material.mainTexture, "textures/grass");
    RunFrame(0.1f);
    EXPECT_THAT(Graphics::lastFrame().immediate, IsEmpty());
}

TEST_F(GraphicsTest, ShowsDebugLinesForTheirDurationInFrameTime) {
    DebugDraw::Line({0, 0, 0}, {1, 0, 0}, Color::black, 1.0f);
    DebugDraw::Line({0, 0, 0}, {0, 1, 0});                     // one frame
    DebugDraw::Line({0, 0, 0}, {0, 0, 1}, Color::red, -3.0f);  // counts as one frame
    // Lines can be read back before any frame has run.
    ASSERT_EQ(DebugDraw::lines().size(), 3U);
    EXPECT_EQ(DebugDraw::lines()[0], (DebugLine{{0, 0, 0}, {1, 0, 0}, Color::black, 1.0f}));
    std::vector<std::size_t> shown;
    // The first frame shows all three lines. The two without a positive duration then end, and the
    // one-second line stays for frames 2 to 4.
    for (int frame = 0; frame < 6; ++frame) {
        RunFrame(0.25f);
        shown.push_back(Graphics::lastFrame().debugLines.size());
    }
    EXPECT_THAT(shown, ElementsAre(3, 1, 1, 1, 0, 0));  // 1 s at 0.25 s a frame: four frames
    EXPECT_THAT(DebugDraw::lines(), IsEmpty());
}

TEST_F(GraphicsTest, ShowsEveryFrameToTheInstalledBackendAndKeepsTheLastHeadless) {
    std::vector<int> seen;
    Graphics::SetBackend(std::make_unique<CountingBackend>(seen));
    Graphics::DrawMesh(Mesh::Primitive(PrimitiveType::Quad), Matrix4x4::identity, {}, 0);
    RunFrame(0.1f);
    RunFrame(0.1f);
    // The quad is queued for the first frame only, so the backend sees one mesh and then none.
    EXPECT_THAT(seen, ElementsAre(101, 200));
    // Removing the backend ends its calls, yet frames go on being counted and kept: the third is
    // still there to read.
    Graphics::SetBackend(nullptr);
    RunFrame(0.1f);
    EXPECT_THAT(seen, ElementsAre(101, 200));
    EXPECT_EQ(Graphics::lastFrame().frame, 3);
    EXPECT_EQ(Graphics::lastFrame().frame, Time::frameCount());
}

TEST_F(GraphicsTest, GathersTheLastRenderingHeadlessWhenItsFrameIsAskedFor) {
    const Ref<Mesh> quad = Mesh::Primitive(PrimitiveType::Quad);
    const Ref<Mesh> cube = Mesh::Primitive(PrimitiveType::Cube);
    Graphics::DrawMesh(quad, Matrix4x4::identity, {}, 0);
    DebugDraw::Line({0, 0, 0}, {1, 0, 0});  // one frame: the first
    RunFrame(0.1f);
    Graphics::DrawMesh(cube, Matrix4x4::Translate({0, 0, 5}), {}, 0);
    Graphics::DrawMeshNow(quad, Matrix4x4::identity);
    DebugDraw::Line({0, 0, 0}, {0, 1, 0}, Color::red, 1.0f);
    RunFrame(0.1f);
    // Queued after the second rendering but before its frame is read. Gathering late must leave it
    // out, and must not lose it for the third frame.
    Graphics::DrawMesh(quad, Matrix4x4::identity, {}, 0);  // waits for the next rendering

    // Nothing read the two renderings: the frame is the second one's, as it would have been gathered.
    const RenderFrame& frame = Graphics::lastFrame();
    EXPECT_EQ(frame.frame, Time::frameCount());
    ASSERT_EQ(frame.meshes.size(), 1U);
    // The first frame's quad has gone even though nobody read that frame; only what belonged to
    // the second remains.
    EXPECT_EQ(frame.meshes[0].mesh, cube);
    ASSERT_EQ(frame.cameras.size(), 2U);
    EXPECT_THAT(frame.cameras[0].meshes, ElementsAre(0));
    ASSERT_EQ(frame.immediate.size(), 1U);
    EXPECT_EQ(frame.immediate[0].mesh, quad);
    // The one-frame line ran out with the first rendering, which leaves the red one.
    ASSERT_EQ(frame.debugLines.size(), 1U);
    EXPECT_EQ(frame.debugLines[0].color, Color::red);

    // Read once, every rendering after gathers its own frame.
    RunFrame(0.1f);
    // The quad that waited through the read appears now, and the immediate draw from the frame
    // before does not come back.
    ASSERT_EQ(Graphics::lastFrame().meshes.size(), 1U);
    EXPECT_EQ(Graphics::lastFrame().meshes[0].mesh, quad);
    EXPECT_THAT(Graphics::lastFrame().immediate, IsEmpty());
    RunFrame(0.1f);
    EXPECT_THAT(Graphics::lastFrame().meshes, IsEmpty());
}

TEST_F(GraphicsTest, StartsAgainWithTheEngineReset) {
    std::vector<int> seen;
    Graphics::SetBackend(std::make_unique<CountingBackend>(seen));
    Graphics::SetDrawGizmos(true);
    // Five seconds far outlast the single 0.1 s frame, so only the reset can account for the line
    // being gone.
    DebugDraw::Line({}, {1, 1, 1}, Color::red, 5.0f);
    Graphics::DrawMesh(Mesh::Primitive(PrimitiveType::Quad), Matrix4x4::identity, {}, 0);
    RunFrame(0.1f);
    ResetForTests();
    EXPECT_FALSE(Graphics::drawGizmos());
    EXPECT_THAT(DebugDraw::lines(), IsEmpty());
    // The frame count starts again at 0, and both fixture cameras are gone, so there is no main
    // camera.
    EXPECT_EQ(Graphics::lastFrame().frame, 0);
    EXPECT_FALSE(Camera::Main());
    RunFrame(0.1f);
    EXPECT_THAT(seen, ElementsAre(101));  // the backend is gone
    EXPECT_THAT(Graphics::lastFrame().meshes, IsEmpty());
    EXPECT_THAT(Graphics::lastFrame().cameras, IsEmpty());
}

}  // namespace
}  // namespace Engine
