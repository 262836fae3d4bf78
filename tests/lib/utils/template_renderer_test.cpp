/*
 * Checks how a renderer flattens a tree of scene objects into parallel lists of meshes, matrices,
 * materials and sub-mesh indices, and then draws those entries at a given pose. The tests read the
 * cached lists directly, or queue draws, run one frame and look at what that frame recorded.
 * Gizmos go to a sink instead and need no frame. The last two tests pin down when the cache is
 * rebuilt and when it goes stale.
 */
#include "lib/utils/template_renderer.h"

#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_frame.h"
#include "engine/runtime/frame_loop.h"
#include "tests/engine/math/math_test_helpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ZeltoLib::Utils {
namespace {

using Engine::Color;
using Engine::Graphics;
using Engine::Material;
using Engine::Matrix4x4;
using Engine::Mesh;
using Engine::Quaternion;
using Engine::Ref;
using Engine::RenderFrame;
using Engine::SceneObject;
using Engine::Vector3;
using Engine::Testing::VectorNear;
using ::testing::ElementsAre;

constexpr float Tolerance = 1e-4f;

/// The house template (tests/fixtures/lib/templates/house.json): a cube root at (5, 0, 0), turned and
/// scaled by 2; a roof cube above it; a scaled skinned chimney; and objects that give no entry (an
/// inactive subtree, a filter without a renderer, a renderer without a mesh, a skinned renderer
/// without one).
class TemplateRendererTest : public ::testing::Test {
  protected:
    // The asset root is set before the loads, because their paths are given relative to it.
    TemplateRendererTest() {
        Engine::Resources::SetRoot(ZELTO_FIXTURES_DIR "/lib");
        house_ = Engine::Resources::Load<Engine::Template>("templates/house")->root();
        brick_ = Engine::Resources::Load<Material>("materials/brick");
        slate_ = Engine::Resources::Load<Material>("materials/slate");
    }

    /// An object in the scene with one mesh of three sub-meshes and a renderer of two materials.
    static Ref<SceneObject> MakeProp(const Ref<Material>& first, const Ref<Material>& second) {
        // Three sub-meshes against two materials leave the last sub-mesh without one of its own,
        // which is the case the tests want to see.
        Ref<SceneObject> prop = SceneObject::Create("Prop");
        const Ref<Mesh> mesh = Mesh::Create("Prop mesh");
        mesh->SetSubMeshCount(3);
        prop->AddBehaviour<Engine::MeshFilter>()->sharedMesh = mesh;
        prop->AddBehaviour<Engine::MeshRenderer>()->sharedMaterials = {first, second};
        return prop;
    }

    /// Renders one frame and returns what it drew.
    static const RenderFrame& Render() {
        // Draws must be issued before this call to appear in the frame. The result is a reference
        // to the last frame, not a copy.
        Engine::RunFrame(0.0f);
        return Graphics::lastFrame();
    }

    Ref<SceneObject> house_;
    Ref<Material> brick_;
    Ref<Material> slate_;
};

TEST_F(TemplateRendererTest, CachesEverySubMeshWithItsMaterial) {
    const Ref<Material> red = Material::Create(Color::red);
    const Ref<Material> blue = Material::Create(Color::blue);
    const TemplateRenderer renderer(MakeProp(red, blue));
    EXPECT_THAT(renderer.subMeshIdx(), ElementsAre(0, 1, 2));
    // Sub-mesh 2 has no third material, so it falls back to the last one, blue.
    EXPECT_THAT(renderer.materials(), ElementsAre(red, blue, blue));
    EXPECT_EQ(renderer.meshes().size(), 3u);
    EXPECT_EQ(renderer.matrices().size(), 3u);
}

TEST_F(TemplateRendererTest, CachesTheActiveRenderersOfAStoredTreeRelativeToItsRoot) {
    const TemplateRenderer renderer(house_);
    // Root, roof, then the skinned chimney; nothing from the others.
    ASSERT_EQ(renderer.meshes().size(), 3u);
    EXPECT_THAT(renderer.materials(), ElementsAre(brick_, slate_, slate_));
    EXPECT_THAT(renderer.subMeshIdx(), ElementsAre(0, 0, 0));
    EXPECT_EQ(renderer.meshes()[0], Mesh::Primitive(Engine::PrimitiveType::Cube));
    // The root's position and rotation are taken out, its scale stays.
    EXPECT_PRED_FORMAT3(Engine::Testing::MatrixNear, Matrix4x4::Scale({2, 2, 2}), renderer.matrices()[0],
                        Tolerance);
    // The roof's origin lies 2 above the root's, measured with the root's own position and
    // rotation removed.
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(0, 2, 0), renderer.matrices()[1].MultiplyPoint3x4(Vector3::zero),
                        Tolerance);
    // The chimney's mesh is baked with its world scale, which its matrix then leaves out.
    const Ref<Mesh> chimney = renderer.meshes()[2];
    EXPECT_NE(chimney, Mesh::Primitive(Engine::PrimitiveType::Cube));
    const Vector3 corner = Mesh::Primitive(Engine::PrimitiveType::Cube)->vertices().front();
    // The cube's corners lie 0.5 from its centre on each axis, so a corner at (0.5, 0.5, 0.5) is
    // expected at (1, 3, 5): scaled by (2, 6, 2), then moved 4 along z. Applying the scale both in
    // the mesh and in the matrix would miss this point.
    const Vector3 expected{2.0f * corner.x, 6.0f * corner.y, 2.0f * corner.z + 4.0f};
    EXPECT_PRED_FORMAT3(VectorNear, expected,
                        renderer.matrices()[2].MultiplyPoint3x4(chimney->vertices().front()), Tolerance);
}

TEST_F(TemplateRendererTest, DrawMeshQueuesEachEntryAtThePose) {
    const TemplateRenderer renderer(house_);
    const Vector3 pos{0, 0, 10};
    // A quarter turn about y carries +z onto +x, so it shows whether an entry's offset from the
    // root is turned together with the pose.
    const Quaternion rot = Quaternion::Euler(0, 90, 0);
    renderer.DrawMesh(pos, rot, Vector3::one, 3);
    const RenderFrame& frame = Render();
    ASSERT_EQ(frame.meshes.size(), 3u);
    // The root is drawn at `pos`, not at its own (5, 0, 0).
    EXPECT_PRED_FORMAT3(VectorNear, pos, frame.meshes[0].matrix.GetPosition(), Tolerance);
    // The roof's offset (0, 2, 0) lies on the turning axis and is only moved by the pose.
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(0, 2, 10), frame.meshes[1].matrix.GetPosition(), Tolerance);
    // The chimney's offset (0, 0, 4) turns into (4, 0, 0), and adding the pose gives (4, 0, 10).
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(4, 0, 10), frame.meshes[2].matrix.GetPosition(), Tolerance);
    for (const RenderFrame::MeshDraw& draw : frame.meshes) {
        EXPECT_EQ(draw.layer, 3);
        EXPECT_EQ(draw.subMesh, 0);
        EXPECT_FALSE(draw.camera);
    }
    // The frame records the state of a material rather than the material itself, so the comparison
    // is with a snapshot.
    EXPECT_EQ(frame.meshes[0].material, brick_->snapshot());
    EXPECT_EQ(frame.meshes[1].material, slate_->snapshot());
}

TEST_F(TemplateRendererTest, DrawMeshNowDrawsEachSubMeshOnceWithItsMaterial) {
    const Ref<Material> red = Material::Create(Color::red);
    const Ref<Material> blue = Material::Create(Color::blue);
    const TemplateRenderer renderer(MakeProp(red, blue));
    renderer.DrawMeshNow(Vector3::zero, Quaternion::identity, Vector3::one);
    const RenderFrame& frame = Render();
    // Immediate draws land in a list of their own, apart from the queued meshes.
    ASSERT_EQ(frame.immediate.size(), 3u);
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(frame.immediate[static_cast<std::size_t>(j)].subMesh, j);
        EXPECT_EQ(frame.immediate[static_cast<std::size_t>(j)].material.color,
                  j == 0 ? Color::red : Color::blue);
    }
}

TEST_F(TemplateRendererTest, DrawMeshNowWithAMaterialDressesItAsEachEntrys) {
    const TemplateRenderer renderer(house_);
    // The passed material takes on the look of each entry in turn just before that entry is drawn.
    // The frame still shows brick for the first draw, since each draw keeps the state the material
    // had at that moment. A caller should expect its material to be changed.
    const Ref<Material> ghost = Material::Create(Color::clear);
    renderer.DrawMeshNow(Vector3::zero, Quaternion::identity, Vector3::one, ghost);
    const RenderFrame& frame = Render();
    ASSERT_EQ(frame.immediate.size(), 3u);
    EXPECT_EQ(frame.immediate[0].material, brick_->snapshot());
    EXPECT_EQ(frame.immediate[1].material, slate_->snapshot());
    // It keeps the look of the last entry.
    EXPECT_EQ(ghost->snapshot(), slate_->snapshot());
}

TEST_F(TemplateRendererTest, UpdateTemplateRebuildsOnlyForAnotherObject) {
    const Ref<SceneObject> prop = MakeProp(brick_, slate_);
    TemplateRenderer renderer(house_);
    // This mesh is baked while the cache is built, so finding the same object after the update
    // shows that nothing was rebuilt.
    const Ref<Mesh> baked = renderer.meshes()[2];
    renderer.UpdateTemplate(house_);
    EXPECT_EQ(renderer.meshes()[2], baked);

    renderer.UpdateTemplate(prop);
    EXPECT_THAT(renderer.subMeshIdx(), ElementsAre(0, 1, 2));
    // Going to another object and back must replace the lists, not extend them: three entries from
    // each build would otherwise add up to nine.
    renderer.UpdateTemplate(house_);
    EXPECT_THAT(renderer.materials(), ElementsAre(brick_, slate_, slate_));
    EXPECT_EQ(renderer.meshes().size(), 3u);
    EXPECT_EQ(renderer.matrices().size(), 3u);
    EXPECT_EQ(renderer.subMeshIdx().size(), 3u);
    EXPECT_EQ(renderer.templateObject, house_);

    // What changes inside the cached object is not seen.
    renderer.UpdateTemplate(prop);
    // The child would give a fourth entry if the tree were walked again. Passing the same root
    // object does not cause that, so the count stays at three.
    const Ref<SceneObject> extra = SceneObject::Create("Extra", prop->transform());
    extra->AddBehaviour<Engine::MeshFilter>()->sharedMesh = Mesh::Primitive(Engine::PrimitiveType::Cube);
    extra->AddBehaviour<Engine::MeshRenderer>()->sharedMaterials = {brick_};
    renderer.UpdateTemplate(prop);
    EXPECT_EQ(renderer.meshes().size(), 3u);
}

TEST_F(TemplateRendererTest, GizmosAreTheMeshesShrunkTowardsThePose) {
    const Ref<SceneObject> block = SceneObject::Create("Block");
    // A position away from the origin shows that the block's own place is dropped in favour of the
    // pose given to the draw.
    block->transform()->SetPosition({7, 0, 0});
    block->AddBehaviour<Engine::MeshFilter>()->sharedMesh = Mesh::Primitive(Engine::PrimitiveType::Cube);
    block->AddBehaviour<Engine::MeshRenderer>()->sharedMaterials = {brick_};
    TemplateRenderer renderer(block);
    Engine::GizmoSink sink;
    const Vector3 pos{1, 2, 3};
    renderer.DrawGizmos(sink, pos, Quaternion::identity, Vector3::one, Color::green);
    ASSERT_EQ(sink.shapes().size(), 1u);
    const Engine::GizmoShape& shape = sink.shapes().front();
    EXPECT_EQ(shape.kind, Engine::GizmoShape::Kind::Mesh);
    EXPECT_EQ(shape.color, Color::green);
    // The shape is shrunk to 0.9 of its size, so the corner at 0.5 comes out 0.45 from the pose,
    // here at (1.45, 2.45, 3.45).
    EXPECT_PRED_FORMAT3(VectorNear, pos + Vector3(0.45f, 0.45f, 0.45f),
                        shape.matrix.MultiplyPoint3x4({0.5f, 0.5f, 0.5f}), Tolerance);
    EXPECT_PRED_FORMAT3(VectorNear, pos - Vector3(0.45f, 0.45f, 0.45f),
                        shape.matrix.MultiplyPoint3x4({-0.5f, -0.5f, -0.5f}), Tolerance);

    // A template replaced directly: the gizmos rebuild the cache, the other draws do not.
    renderer.templateObject = house_;
    renderer.DrawMesh(Vector3::zero, Quaternion::identity, Vector3::one);
    EXPECT_EQ(renderer.meshes().size(), 1u);
    // Without clearing, the first gizmo would stay in the sink and the count would be four.
    sink.Clear();
    renderer.DrawGizmos(sink, pos, Quaternion::identity, Vector3::one, Color::green);
    EXPECT_EQ(sink.shapes().size(), 3u);
    EXPECT_EQ(renderer.meshes().size(), 3u);
}

}  // namespace
}  // namespace ZeltoLib::Utils
