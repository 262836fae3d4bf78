/*
 * Checks how FadeUnderHudMono fades a preview's dots by their height on the screen. The fixture
 * puts four dots with one shared material under a preview object; a test places them through the
 * camera, runs a frame and reads each dot's alpha. The expected alpha is the material's 0.8 times
 * the visibility at that height.
 */
#include "game/throw/fade_under_hud_mono.h"

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/game/support/game_test.h"

#include <gtest/gtest.h>

#include <array>

namespace ZeltoGame::Mono {
namespace {

class FadeUnderHudMonoTest : public Testing::GameTest {
  protected:
    FadeUnderHudMonoTest() {
        Load("scenes/joysticks");
        const Engine::Ref<Engine::SceneObject> camera = Engine::SceneObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        this->camera = camera->AddBehaviour<Engine::Camera>();
        const Engine::Ref<Engine::SceneObject> preview = Engine::SceneObject::Create("Preview");
        // Kept inactive until the dots are its children and both bands are set, so that the
        // component wakes with its setup complete.
        preview->SetActive(false);
        for (Engine::Ref<Engine::MeshRenderer>& dot : dots) {
            const Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create("Dot");
            object->transform()->SetParent(preview->transform(), false);
            dot = object->AddBehaviour<Engine::MeshRenderer>();
            dot->sharedMaterials = {shared};
        }
        fade = preview->AddBehaviour<FadeUnderHudMono>();
        fade->hudBand = 0.12f;
        fade->fadeBand = 0.08f;
        preview->SetActive(true);
    }

    /// Puts dot `index` in the middle of the screen's width, `fromTop` of its height below its top.
    void Place(int index, float fromTop) const {
        // Viewport height counts up from the bottom, so 0.05 below the top becomes 0.95.
        dots[index]->transform()->SetPosition(camera->ViewportToWorldPoint({0.5f, 1.0f - fromTop, 10.0f}));
    }
    [[nodiscard]] float AlphaOf(int index) const { return dots[index]->material()->color().a; }

    // Initialised before the constructor's body hands it to the dots. With an alpha of 0.8, a fade
    // that restored 1 instead of the material's own alpha would fail.
    Engine::Ref<Engine::Material> shared = Engine::Material::Create({1, 1, 1, 0.8f});
    Engine::Ref<Engine::Camera> camera;
    std::array<Engine::Ref<Engine::MeshRenderer>, 4> dots;
    Engine::Ref<FadeUnderHudMono> fade;
};

TEST_F(FadeUnderHudMonoTest, DotsUnderTheHudsBandVanishAndFadeBackInBelowIt) {
    // The band ends at 0.12, where a dot is still hidden, and the fade ends at 0.12 + 0.08 = 0.2.
    // At 0.16 the visibility is 0.04 / 0.08 = 0.5, so the alpha is 0.5 * 0.8 = 0.4.
    const float fromTop[] = {0.05f, 0.12f, 0.16f, 0.5f};
    const float alpha[] = {0.0f, 0.0f, 0.4f, 0.8f};
    for (int i = 0; i < 4; ++i) {
        Place(i, fromTop[i]);
    }
    driver_.RunFrame();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(AlphaOf(i), alpha[i], 1e-3f) << "a dot " << fromTop[i] << " of the height from the top";
    }
    EXPECT_EQ(shared->color(), Engine::Color(1, 1, 1, 0.8f)) << "each dot fades its own copy";

    // The aim shortens: the dots come down out of the band and show as they did.
    Place(0, 0.6f);
    // Dot 0 had faded to 0 and dot 2 to 0.4. Both can return to 0.8 if the fade starts from the
    // original alpha; scaling the current one would leave dot 0 at 0. Dot 1 has not moved and
    // stays hidden.
    Place(2, 0.3f);
    driver_.RunFrame();
    EXPECT_NEAR(AlphaOf(0), 0.8f, 1e-3f);
    EXPECT_NEAR(AlphaOf(2), 0.8f, 1e-3f);
    EXPECT_NEAR(AlphaOf(1), 0.0f, 1e-3f);
}

TEST_F(FadeUnderHudMonoTest, WithoutAFadeBandTheBandsEdgeHidesAtOnce) {
    // With no width to fade over, visibility jumps from 0 to 1 at 0.12, and the zero band must not
    // end up as a divisor.
    fade->fadeBand = 0.0f;
    const float fromTop[] = {0.11f, 0.13f};
    const float visibility[] = {0.0f, 1.0f};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(fade->Visibility(fromTop[i]), visibility[i]) << fromTop[i];
    }
}

}  // namespace
}  // namespace ZeltoGame::Mono
