/*
 * Checks the frame description the render module leaves behind: which cameras, meshes, lines,
 * texts, particle systems and gizmos it lists, in which order and with which values. A test puts
 * objects into the scene, by loading a file or by hand, runs a frame and reads
 * Graphics::lastFrame(). Later changes to the scene are followed by another RunFrame before they
 * are checked, except where the gizmo pass is called directly with a sink of its own. Camera views
 * refer to the draws by their index in the frame's lists, so the order of those lists matters to
 * both.
 */
#include "engine/render/render_module.h"

#include "engine/assets/async_operation.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/gizmo_drawer.h"
#include "engine/render/graphics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/destroy.h"
#include "engine/scene/find.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/engine/scene/temp_assets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Testing::Near;

/// Draws a sphere at its object's position in its colour.
class Marker final : public Behaviour, public GizmoDrawer {
  public:
    // The gizmo test leaves its first marker at this default, so a red sphere there stands for
    // that marker.
    Color color = Color::red;
    void OnDrawGizmos(GizmoSink& sink) override {
        // The colour goes in before the sphere, because the sink gives a shape the colour set
        // ahead of it.
        sink.SetColor(color);
        sink.DrawSphere(transform()->position(), 0.25f);
    }
};

class RenderModuleTest : public Testing::RenderTest {
  protected:
    // The base constructor has run by now, so the module is installed before the root points at
    // the fixtures.
    RenderModuleTest() { Resources::SetRoot(ZELTO_FIXTURES_DIR "/engine_render"); }

    // Requests the load and runs the one frame that completes it. The same frame also renders, so
    // a caller can read lastFrame() straight away. A failed ASSERT in here ends only this helper,
    // not the calling test.
    static void LoadStreet() {
        const AsyncOperation load = SceneManager::LoadSceneAsync("scenes/street");
        RunFrame(0.1f);
        ASSERT_TRUE(load.succeeded()) << load.error();
    }
};

TEST_F(RenderModuleTest, GathersWhatTheSceneDrawsAndWhatEachCameraSees) {
    LoadStreet();
    const RenderFrame& frame = Graphics::lastFrame();

    // Asserted and not merely expected, since the next line indexes the list.
    ASSERT_EQ(frame.cameras.size(), 1U);
    const RenderFrame::CameraView& view = frame.cameras[0];
    EXPECT_EQ(view.camera, Camera::Main());
    // Near compares with <=, so a tolerance of 0 asks for exact equality.
    EXPECT_TRUE(Near(view.position, {0, 2, -10}, 0.0f));
    EXPECT_EQ(view.backgroundColor, Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(view.pixelWidth, Screen::width());
    EXPECT_EQ(view.projection, Camera::Main()->projectionMatrix());
    EXPECT_EQ(view.worldToCamera, Camera::Main()->worldToCameraMatrix());
    EXPECT_EQ(Camera::Main()->fieldOfView, 50.0f);

    // Renderers in the order they started running: the barrier, its hidden child, the hand.
    ASSERT_EQ(frame.meshes.size(), 3U);
    EXPECT_EQ(frame.meshes[0].mesh, Mesh::Primitive(PrimitiveType::Cube));
    EXPECT_EQ(frame.meshes[0].material.color, Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(frame.meshes[0].material.mainTexture, "textures/stripes");
    EXPECT_TRUE(Near(frame.meshes[0].matrix.GetPosition(), {0, 0, 10}, 0.0f));
    EXPECT_EQ(frame.meshes[1].mesh, Mesh::Primitive(PrimitiveType::Sphere));
    // The hidden child keeps its entry in the frame's list; only the camera's view, checked below
    // as indices 0 and 2, skips index 1.
    EXPECT_EQ(frame.meshes[1].layer, 8);
    EXPECT_EQ(frame.meshes[2].mesh, Mesh::Primitive(PrimitiveType::Capsule));
    EXPECT_EQ(frame.meshes[2].material.color, Color::white);  // no material
    EXPECT_THAT(view.meshes, ElementsAre(0, 2));              // layer 8 is not in the culling mask

    ASSERT_EQ(frame.lines.size(), 1U);  // the trail is disabled
    EXPECT_THAT(frame.lines[0].points, ElementsAre(Vector3{0, 0, 10}, Vector3{0, 3, 10}));  // local points
    EXPECT_EQ(frame.lines[0].startWidth, 0.2f);
    EXPECT_EQ(frame.lines[0].endColor, Color::red);
    EXPECT_THAT(view.lines, ElementsAre(0));

    ASSERT_EQ(frame.texts.size(), 1U);
    EXPECT_EQ(frame.texts[0].text, "Great!");
    EXPECT_EQ(frame.texts[0].color, Color(0.0f, 1.0f, 0.0f, 0.5f));
    EXPECT_EQ(frame.texts[0].characterSize, 0.5f);
    EXPECT_TRUE(frame.texts[0].bold);
    EXPECT_EQ(frame.texts[0].outlineColor, Color::blue);
    EXPECT_EQ(frame.texts[0].outlineWidth, 0.1f);
    EXPECT_TRUE(Near(frame.texts[0].matrix.GetPosition(), {0, 3, 10}, 0.0f));
    // A system without any particles still gets an entry, which is why the view can refer to index
    // 0.
    ASSERT_EQ(frame.particleSystems.size(), 1U);
    EXPECT_THAT(frame.particleSystems[0].particles, IsEmpty());  // it does not play on awake
    EXPECT_THAT(view.texts, ElementsAre(0));
    EXPECT_THAT(view.particleSystems, ElementsAre(0));
}

TEST_F(RenderModuleTest, AWorldTextsOutlineIsAtMostAQuarterOfItsLine) {
    struct Case {
        const char* width;
        // Empty for a width the load takes.
        std::string message;
    };
    // The start of the error a refused width must give: object path, component, field and allowed
    // range. Each refused case appends its width as the file spells it, so the error has to echo
    // the number too.
    const std::string refused =
        "/Label: TextMesh.outlineWidth: must lie within 0 and 0.25 (a share of the line's "
        "height), got ";
    // Both ends of the range are allowed. Floats just above 0.25 lie 2^-25 apart, about
    // 0.00000003, so 0.25000003 is the closest value that must be refused.
    const Case cases[] = {
        {"0", ""},
        {"-0.1", refused + "-0.1"},
        {"0.25", ""},
        // The next float past a quarter.
        {"0.25000003", refused + "0.25000003"},
        {"0.3", refused + "0.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const Testing::TempAssets assets;
        assets.Write(
            "scenes/label",
            R"({ "objects": [ { "name": "Label", "components": [ { "type": "TextMesh", "text": "Oops!", )"
            R"("outlineWidth": )" +
                std::string(c.width) + " } ] } ] }");
        // LoadFails requests the load and runs the frame itself. A refused scene leaves no label
        // to inspect, so the rest of the pass is skipped.
        if (!c.message.empty()) {
            EXPECT_TRUE(Testing::LoadFails("scenes/label", c.message.c_str()));
            continue;
        }
        const AsyncOperation load = SceneManager::LoadSceneAsync("scenes/label");
        RunFrame(0.0f);
        ASSERT_TRUE(load.succeeded()) << load.error();
        // std::stof turns the same decimal text into a float, so the two can be compared exactly.
        EXPECT_EQ(FindFirstActive<TextMesh>()->outlineWidth, std::stof(c.width));
    }
}

// Draws follow the order in which renderers started running, so one that stops and starts again
// moves to the end. The barrier's cube is entry 0 after the load, missing while disabled, and
// entry 2 once enabled again.
TEST_F(RenderModuleTest, LeavesOutWhatStoppedRunningAndPutsBackWhatStartedAgain) {
    LoadStreet();
    const Ref<MeshRenderer> barrier = FindFirstActive<MeshRenderer>();
    barrier->SetEnabled(false);
    // The text component itself stays enabled; it stops running because its object goes inactive,
    // and that must remove it from the frame just the same.
    FindFirstActive<TextMesh>()->sceneObject()->SetActive(false);
    RunFrame(0.1f);
    EXPECT_EQ(Graphics::lastFrame().meshes.size(), 2U);
    EXPECT_THAT(Graphics::lastFrame().texts, IsEmpty());
    barrier->SetEnabled(true);
    // Without a running camera there are no views, yet the meshes are still gathered: the frame
    // below has three of them and no camera.
    Camera::Main()->sceneObject()->SetActive(false);
    RunFrame(0.1f);
    ASSERT_EQ(Graphics::lastFrame().meshes.size(), 3U);
    EXPECT_EQ(Graphics::lastFrame().meshes[2].mesh, Mesh::Primitive(PrimitiveType::Cube));  // last to start
    EXPECT_THAT(Graphics::lastFrame().cameras, IsEmpty());
}

// Three sub-meshes with two materials give red, blue and blue again, as the last material covers
// the surplus. The second renderer has no materials and draws the same three in white. The object
// without a filter adds nothing, so the frame holds 3 + 3 + 0 = 6 draws.
TEST_F(RenderModuleTest, DrawsEachSubMeshWithItsMaterialAndTheLastMaterialForTheRest) {
    const Ref<Mesh> mesh = Mesh::Create();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->SetSubMeshCount(3);
    const Ref<SceneObject> object = SceneObject::Create("Sign");
    object->AddBehaviour<MeshFilter>()->sharedMesh = mesh;
    object->AddBehaviour<MeshRenderer>()->sharedMaterials = {Material::Create(Color::red),
                                                             Material::Create(Color::blue)};
    object
        ->AddBehaviour<MeshRenderer>();  // a second renderer without a filter of its own draws the same mesh
    SceneObject::Create("No filter")->AddBehaviour<MeshRenderer>();
    RunFrame(0.1f);
    const RenderFrame& frame = Graphics::lastFrame();
    ASSERT_EQ(frame.meshes.size(), 6U);
    EXPECT_EQ(frame.meshes[0].material.color, Color::red);
    EXPECT_EQ(frame.meshes[1].material.color, Color::blue);
    EXPECT_EQ(frame.meshes[2].material.color, Color::blue);
    EXPECT_EQ(frame.meshes[2].subMesh, 2);
    EXPECT_EQ(frame.meshes[3].material.color, Color::white);
}

TEST_F(RenderModuleTest, DrawsTheMeshOfTheFilterItsObjectHasNow) {
    const Ref<SceneObject> sign = SceneObject::Create("Sign");
    const Ref<MeshFilter> first = sign->AddBehaviour<MeshFilter>();
    first->sharedMesh = Mesh::Primitive(PrimitiveType::Cube);
    sign->AddBehaviour<MeshRenderer>();
    // Runs a frame before reading, so each call reports the scene as it stands at that moment, in
    // draw order.
    const auto drawn = [] {
        RunFrame(0.1f);
        std::vector<Ref<Mesh>> meshes;
        for (const RenderFrame::MeshDraw& draw : Graphics::lastFrame().meshes) {
            meshes.push_back(draw.mesh);
        }
        return meshes;
    };
    EXPECT_THAT(drawn(), ElementsAre(Mesh::Primitive(PrimitiveType::Cube)));

    const Ref<MeshFilter> second = sign->AddBehaviour<MeshFilter>();  // the first still counts
    second->sharedMesh = Mesh::Primitive(PrimitiveType::Sphere);
    // Changed after it was already drawn once: the capsule shows that the mesh is read anew for
    // the frame, and that the first filter wins over the sphere in the second.
    first->sharedMesh = Mesh::Primitive(PrimitiveType::Capsule);
    EXPECT_THAT(drawn(), ElementsAre(Mesh::Primitive(PrimitiveType::Capsule)));

    const Ref<SceneObject> copy = Instantiate(sign);  // its own filters, not the original's
    copy->GetBehaviour<MeshFilter>()->sharedMesh = Mesh::Primitive(PrimitiveType::Quad);
    EXPECT_THAT(drawn(),
                ElementsAre(Mesh::Primitive(PrimitiveType::Capsule), Mesh::Primitive(PrimitiveType::Quad)));

    // Destroys the filter alone; its object and renderer stay and fall back on the second filter.
    // The destruction falls due in the next frame, which is run before drawn() is asked again.
    Destroy(Ref<Behaviour>(first));
    Destroy(copy);
    RunFrame(0.1f);
    EXPECT_THAT(drawn(), ElementsAre(Mesh::Primitive(PrimitiveType::Sphere)));
    // Now the renderer is left without a filter, so it still runs but has nothing to draw.
    Destroy(Ref<Behaviour>(second));
    RunFrame(0.1f);
    EXPECT_THAT(drawn(), IsEmpty());
}

TEST_F(RenderModuleTest, RunsTheGizmoPassWhenAskedInSceneOrder) {
    const Ref<Marker> first = SceneObject::Create("First")->AddBehaviour<Marker>();
    const Ref<SceneObject> second = SceneObject::Create("Second");
    second->transform()->SetPosition({1, 2, 3});
    second->AddBehaviour<Marker>()->color = Color::green;
    // A disabled marker must not draw, which is why three markers give two shapes below.
    SceneObject::Create("Off")->AddBehaviour<Marker>()->SetEnabled(false);
    RunFrame(0.1f);
    EXPECT_THAT(Graphics::lastFrame().gizmos, IsEmpty());

    // The pass is off until asked for; the frame before this one gathered no shapes from the same
    // markers.
    Graphics::SetDrawGizmos(true);
    RunFrame(0.1f);
    const std::vector<GizmoShape>& shapes = Graphics::lastFrame().gizmos;
    ASSERT_EQ(shapes.size(), 2U);
    EXPECT_EQ(shapes[0].kind, GizmoShape::Kind::Sphere);
    EXPECT_EQ(shapes[0].color, Color::red);
    EXPECT_EQ(shapes[1].color, Color::green);
    EXPECT_TRUE(Near(shapes[1].a, {1, 2, 3}, 0.0f));
    EXPECT_EQ(shapes[1].radius, 0.25f);

    // Calls the pass directly into a sink of the test's own, with no frame in between. The first
    // marker's object is inactive by then, so only the green sphere is left.
    GizmoSink sink;
    first->sceneObject()->SetActive(false);
    DrawGizmos(sink);
    ASSERT_EQ(sink.shapes().size(), 1U);
    EXPECT_EQ(sink.shapes()[0].color, Color::green);
}

// Reads back fields the scene file sets, to show that the loader knew each component type and
// filled it in.
TEST_F(RenderModuleTest, RegistersItsComponentsWithTheSceneLoader) {
    LoadStreet();
    const Ref<ParticleSystem> sparks = FindFirstActive<ParticleSystem>();
    ASSERT_TRUE(sparks);
    EXPECT_FALSE(sparks->playOnAwake);
    EXPECT_EQ(sparks->burstCount, 5);
    // Found although it is disabled: the search goes by whether the object is active, not by
    // whether the component is enabled.
    const Ref<TrailRenderer> trail = FindFirstActive<TrailRenderer>();
    ASSERT_TRUE(trail);
    EXPECT_FALSE(trail->enabled());
    EXPECT_EQ(trail->time, 0.3f);
    EXPECT_EQ(FindFirstActive<SkinnedMeshRenderer>()->sharedMesh, Mesh::Primitive(PrimitiveType::Capsule));
    // All 32 layer bits but bit 8, that is 0xFFFFFEFF. This is the mask that keeps the hidden
    // child on layer 8 out of the camera's view in the first test.
    EXPECT_EQ(Camera::Main()->cullingMask, 0xFFFFFFFFU & ~(1U << 8));
    EXPECT_FALSE(FindFirstActive<LineRenderer>()->useWorldSpace);
}

}  // namespace
}  // namespace Engine
