/*
 * Checks how materials are read from files and how renderers share or copy them. Two renderers
 * start out with the same loaded material. sharedMaterial() hands out what the renderer refers to,
 * while material() first replaces a shared one with a copy that belongs to this renderer alone, so
 * a change made through it must not reach the others. The results are checked on the materials
 * themselves and, for fading, in the rendered frame.
 */
#include "engine/render/renderer.h"

#include "engine/assets/async_operation.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/log.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "tests/engine/render/render_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Engine {
namespace {

using ::testing::HasSubstr;

class RendererTest : public Testing::RenderTest {
  protected:
    RendererTest() {
        Resources::SetRoot(ZELTO_FIXTURES_DIR "/engine_render");
        // Must come before the two Barrier calls, which put this material on the renderers they
        // make.
        barrier_ = Resources::Load<Material>("materials/barrier");
        first_ = Barrier("Barrier 1");
        second_ = Barrier("Barrier 2");
    }

    Ref<MeshRenderer> Barrier(const char* name) {
        const Ref<SceneObject> object = SceneObject::Create(name);
        object->AddBehaviour<MeshFilter>()->sharedMesh = Mesh::Primitive(PrimitiveType::Cube);
        Ref<MeshRenderer> renderer = object->AddBehaviour<MeshRenderer>();
        renderer->sharedMaterials = {barrier_};
        return renderer;
    }

    Ref<Material> barrier_;
    Ref<MeshRenderer> first_;
    Ref<MeshRenderer> second_;
};

TEST_F(RendererTest, ReadsMaterialFiles) {
    ASSERT_TRUE(barrier_);
    EXPECT_EQ(barrier_->color(), Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(barrier_->mainTexture(), "textures/stripes");
    const Ref<Material> gray = Resources::Load<Material>("materials/gray");
    EXPECT_EQ(gray->color(), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(gray->mainTexture(), "");

    const LogCapture log;
    EXPECT_FALSE(Resources::Load<Material>("materials/broken"));
    // at() throws when nothing was logged, so a missing message fails the test instead of reading
    // past the end.
    EXPECT_THAT(log.Messages(LogLevel::Error).at(0),
                HasSubstr("assets/materials/broken.json: colour: unknown field"));
    // The same bad material reached through a scene: the reason then ends up in the load's own
    // error.
    const AsyncOperation load = SceneManager::LoadSceneAsync("scenes/errors/material_field");
    RunFrame(0.0f);
    EXPECT_THAT(load.error(), HasSubstr("assets/materials/broken.json: colour: unknown field"));
}

TEST_F(RendererTest, AMaterialsTextureMustLoad) {
    const LogCapture log;
    EXPECT_FALSE(Resources::Load<Material>("materials/missing_texture"));
    EXPECT_THAT(
        log.Messages(LogLevel::Error).at(0),
        HasSubstr("assets/materials/missing_texture.json: mainTexture: assets/textures/nowhere.png: no "
                  "such image"));
}

TEST_F(RendererTest, FadesOneRendererWithoutTouchingOthersThatShareTheMaterial) {
    const Ref<Material> own = first_->material();
    ASSERT_TRUE(own);
    EXPECT_NE(own, barrier_);
    EXPECT_EQ(own->name(), "barrier (Instance)");
    // A second call finds the copy already in place and returns it; from then on sharedMaterial()
    // names the copy as well.
    EXPECT_EQ(first_->material(), own);  // one copy, kept
    EXPECT_EQ(first_->sharedMaterial(), own);
    EXPECT_EQ(own->mainTexture(), "textures/stripes");

    // color() is changed in a local value, so nothing happens to the material until SetColor
    // writes it back.
    Color faded = own->color();
    faded.a = 0.25f;
    own->SetColor(faded);
    RunFrame(0.1f);
    EXPECT_EQ(barrier_->color().a, 1.0f);
    EXPECT_EQ(second_->sharedMaterial(), barrier_);
    const RenderFrame& frame = Graphics::lastFrame();
    ASSERT_EQ(frame.meshes.size(), 2U);
    // Draws follow creation order, so entry 0 is the faded first barrier and entry 1 the untouched
    // second.
    EXPECT_EQ(frame.meshes[0].material.color.a, 0.25f);
    EXPECT_EQ(frame.meshes[1].material.color.a, 1.0f);
}

TEST_F(RendererTest, CopiesAMaterialSetOnItBeforeItIsChanged) {
    const Ref<Material> gray = Resources::Load<Material>("materials/gray");
    (void)first_->material();
    // Replaces the copy made just above. The renderer shares gray again, so the next material()
    // has to make a new copy instead of handing out gray itself.
    first_->SetMaterial(gray);
    second_->SetMaterial(gray);
    EXPECT_EQ(first_->sharedMaterial(), gray);
    first_->material()->SetColor(Color::red);
    EXPECT_EQ(gray->color(), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(second_->sharedMaterial()->color(), Color(0.5f, 0.5f, 0.5f, 1.0f));

    // An empty reference takes the material away, and material() then returns empty rather than
    // making one up.
    first_->SetMaterial({});
    EXPECT_FALSE(first_->sharedMaterial());
    EXPECT_FALSE(first_->material());
}

// The object's copy starts with the look of the original, blue, but turning it green must leave
// the original blue, so the two may not end up sharing one material.
TEST_F(RendererTest, GivesACopyOfTheObjectItsOwnMaterialCopy) {
    first_->material()->SetColor(Color::blue);
    const Ref<SceneObject> copy = Instantiate(first_->sceneObject());
    const Ref<MeshRenderer> renderer = copy->GetBehaviour<MeshRenderer>();
    EXPECT_EQ(renderer->sharedMaterial()->color(), Color::blue);
    renderer->material()->SetColor(Color::green);
    EXPECT_EQ(first_->material()->color(), Color::blue);
}

}  // namespace
}  // namespace Engine
