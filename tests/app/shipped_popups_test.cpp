// The shipped popups over the first level, in process: how they grow in and shrink away, frame by
// frame, and where they sit beside the HUD on screens turned either way.

#include "app/options.h"
#include "engine/assets/async_operation.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/input/input_feed.h"
#include "engine/input/screen.h"
#include "engine/math/rect.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/destroy.h"
#include "engine/scene/find.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform_utility.h"
#include "game/level_controller.h"
#include "game/levels/prototype_utils.h"
#include "game/popups/game_ui_system.h"
#include "game/popups/popup_serialized.h"
#include "tests/app/shipped_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace Zelto::App {
namespace {

/// The first level, running at 60 frames a second.
class ShippedPopups : public Testing::ShippedGameTest {
  protected:
    static void Load(int width = Options::DefaultWidth, int height = Options::DefaultHeight) {
        const Engine::AsyncOperation load = StartScene("scenes/levels/level_01", width, height);
        ASSERT_TRUE(load.succeeded()) << load.error();
    }
    static Engine::Ref<Engine::Transform> Panel(const Engine::Ref<Engine::SceneObject>& root) {
        return root ? root->transform()->Find("Panel") : nullptr;
    }
    static Engine::Rect OnScreen(const Engine::Ref<Engine::Transform>& transform) {
        return Engine::RectTransformUtility::ScreenRect(
            *Engine::DynamicRefCast<Engine::RectTransform>(transform));
    }
    static void TapPauseButton() {
        // 40 + 65 reference pixels in from the top right corner, at half scale.
        Engine::InputFeed::Tap({static_cast<float>(Engine::Screen::width()) - 52.5f,
                                static_cast<float>(Engine::Screen::height()) - 57.5f});
    }
    static Ecs::World& GameWorld() {
        return Engine::FindFirstActive<ZeltoGame::LevelController>()->gameWorld();
    }
};

/// The panel's scale and the backdrop's alpha, frame after frame.
struct Pose {
    float scale;
    float backdrop;
};

std::vector<Pose> Frames(const Engine::Ref<Engine::SceneObject>& root, int count) {
    const Engine::Ref<Engine::Transform> panel = root->transform()->Find("Panel");
    const Engine::Ref<Engine::Image> backdrop = root->GetBehaviour<Engine::Image>();
    std::vector<Pose> poses;
    for (int i = 0; i < count && root; ++i) {
        Engine::RunFrame(1.0f / 60.0f);
        if (root) {
            poses.push_back({panel->localScale().x, backdrop->color.a});
        }
    }
    return poses;
}

TEST_F(ShippedPopups, AClosedPopupShrinksAwayFromThePoseItHasOverItsWholeClose) {
    // Closed while it still grows (a few frames in: about two thirds of its size, the backdrop faint),
    // and once open.
    for (const int openFrames : {2, 40}) {
        SCOPED_TRACE(std::to_string(openFrames) + " frames after it opened");
        Load();
        TapPauseButton();
        Run(2);
        const Engine::Ref<ZeltoGame::UI::PopupSerialized> popup =
            Engine::FindFirstActive<ZeltoGame::UI::PopupSerialized>();
        ASSERT_TRUE(popup);
        const Engine::Ref<Engine::SceneObject> root = popup->sceneObject();
        const std::vector<Pose> opening = Frames(root, openFrames);
        ASSERT_EQ(opening.size(), static_cast<std::size_t>(openFrames));
        const Pose pose = opening.back();

        Engine::InputFeed::Tap({270, 100});
        const int frames = static_cast<int>(ZeltoGame::UI::GameUISystem::ChildLifeTime * 60.0f) - 1;
        const std::vector<Pose> closing = Frames(root, frames);
        ASSERT_EQ(closing.size(), static_cast<std::size_t>(frames)) << "the popup stays while it shrinks";
        // From the pose on, the panel never grows back nor the backdrop darkens again.
        Pose before = pose;
        for (std::size_t i = 0; i < closing.size(); ++i) {
            const Pose now = closing[i];
            ASSERT_TRUE(now.scale <= before.scale + 1e-4f && now.backdrop <= before.backdrop + 1e-4f)
                << "frame " << i << " of the close: scale " << now.scale << " and backdrop " << now.backdrop
                << " after " << before.scale << " and " << before.backdrop;
            before = now;
        }
        // The whole close shows: four frames in the panel has begun to shrink, ten frames in it is well
        // on its way, and it has gone before the popup's parts go.
        EXPECT_LT(closing[4].scale, pose.scale * 0.95f);
        EXPECT_GT(closing[4].scale, pose.scale * 0.6f) << "not gone at once";
        EXPECT_LT(closing[10].scale, pose.scale * 0.85f);
        EXPECT_GT(closing[10].scale, 0.2f);
        EXPECT_LE(closing.back().scale, 0.05f);
        EXPECT_LE(closing.back().backdrop, 0.01f);
    }
}

TEST_F(ShippedPopups, ALevelEndPopupGrowsInWithItsButtonOverItsFadingBackdrop) {
    const struct {
        const char* name;
        void (*end)(Ecs::World&, float);
        const char* root;
        const char* button;
    } ends[] = {
        {"completed", &ZeltoGame::PrototypeUtils::LevelCompleted, "Level Complete Popup", "Continue Button"},
        {"failed", &ZeltoGame::PrototypeUtils::LevelFailed, "Level Failed Popup", "Restart Button"},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.name);
        Load();
        end.end(GameWorld(), 0.0f);
        Run(1);
        const Engine::Ref<Engine::SceneObject> root = Root(end.root);
        ASSERT_TRUE(root);
        const Engine::Ref<Engine::Transform> panel = Panel(root);
        const Engine::Ref<Engine::Transform> button = panel ? panel->Find(end.button) : nullptr;
        ASSERT_TRUE(button) << "the button grows with the panel";
        const float buttonWidth = OnScreen(button).width;

        const std::vector<Pose> opening = Frames(root, 30);
        ASSERT_EQ(opening.size(), 30U);
        EXPECT_LT(opening[0].scale, 0.6f) << "it starts at about half its size";
        EXPECT_LT(opening[0].backdrop, 0.1f);
        EXPECT_GT(opening[5].scale, opening[0].scale + 0.1f) << "and grows";
        EXPECT_LT(buttonWidth, OnScreen(button).width * 0.6f);
        EXPECT_FLOAT_EQ(opening.back().scale, 1.0f) << "open: at its size";
        EXPECT_GT(opening.back().backdrop, 0.4f) << "over the darkened level";
    }
}

TEST_F(ShippedPopups, EveryPopupSitsClearOfTheHudsLabelAndBarOnScreensTurnedEitherWay) {
    // Each with its panel's width in reference pixels, which the popups lay out for a 1080 wide screen.
    const struct {
        const char* name;
        float panelWidth;
    } popups[] = {{"templates/popups/pause", 820},
                  {"templates/popups/settings", 820},
                  {"templates/popups/level_complete", 860},
                  {"templates/popups/level_failed", 860}};
    const struct {
        int width;
        int height;
    } screens[] = {{540, 960}, {1080, 2340}, {960, 540}, {1280, 720}, {2340, 1080}, {1024, 768}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        Load(screen.width, screen.height);
        const Engine::Ref<Engine::SceneObject> hud = Root("HUD");
        ASSERT_TRUE(hud);
        const Engine::Rect label = OnScreen(hud->transform()->Find("LevelLabel"));
        const Engine::Rect bar = OnScreen(hud->transform()->Find("Progress"));
        for (const auto& shown : popups) {
            SCOPED_TRACE(shown.name);
            const Engine::Ref<Engine::SceneObject> popup =
                Engine::Instantiate(Engine::Resources::Load<Engine::Template>(shown.name));
            Run(40);
            const Engine::Rect panel = OnScreen(Panel(popup));
            EXPECT_FALSE(panel.Overlaps(label)) << "the level label shows";
            EXPECT_FALSE(panel.Overlaps(bar)) << "the progress bar shows";
            EXPECT_GE(panel.yMin(), 0.0f) << "the whole panel is on the screen";
            EXPECT_GE(panel.xMin(), 0.0f);
            EXPECT_LE(panel.xMax(), static_cast<float>(screen.width));
            // Scaled by the screen's shorter side, so as large turned either way.
            const float shorter = static_cast<float>(std::min(screen.width, screen.height));
            EXPECT_NEAR(panel.width, shorter * shown.panelWidth / 1080.0f, 1.0f);
            Engine::Destroy(popup);
            Run(1);
        }
    }
}

}  // namespace
}  // namespace Zelto::App
