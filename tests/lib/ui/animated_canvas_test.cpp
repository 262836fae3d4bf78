/*
 * Drives popups through their in- and out-animations frame by frame and checks the panel's scale
 * or position, the background colour, the completion callback and the count of active popups.
 * MakePopup builds a popup in code, and Frame advances the clock the animation reads and then runs
 * the engine. The first in-pass runs in the popup's first frame, but the first out-pass runs
 * inside Remove itself, so expected values after Remove start one step ahead. Popups are destroyed
 * at the end of a frame, after which references to them test false. The last two tests load popup
 * templates from fixture files instead.
 */
#include "lib/ui/animated_canvas.h"

#include "ecs/world/dtime.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/assets/type_registry.h"
#include "engine/core/log.h"
#include "engine/input/screen.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/destroy.h"
#include "engine/scene/scene_object.h"
#include "lib/register_types.h"
#include "tests/engine/math/math_test_helpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ZeltoLib::UI {
namespace {

using Engine::Color;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Testing::Vector2Near;
using Engine::Testing::VectorNear;
using Type = AnimatedCanvas::AnimationType;
using Ease = Zelto::Tween::Easing::EaseEnum;

// With the usual duration of 0.2 s this gives four passes, at 0.25, 0.5, 0.75 and 1 of the way.
constexpr float FrameTime = 0.05f;
constexpr float Tolerance = 1e-4f;
// The two colours differ only in alpha, so a linear fade over four passes moves alpha by 0.2 each
// time.
constexpr Color Clear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr Color Dimmed{0.0f, 0.0f, 0.0f, 0.8f};

// Tests fill this in by position, as in {type, in, out, background, panelPosition}, so the order
// of the members matters.
struct PopupSettings {
    Type type = Type::Scale;
    float in = 0.2f;
    float out = 0.2f;
    bool background = false;
    Vector2 panelPosition;
};

/// A popup built as a template would hold it: a root canvas over the whole 1080 x 1920 screen, an
/// optional background, and a panel with a close button.
struct Popup {
    // These references do not keep the popup alive: once it is destroyed root tests false, which
    // is how the tests see that it has gone.
    Ref<SceneObject> root;
    Ref<AnimatedCanvas> animated;
    Ref<Engine::RectTransform> panel;
    Ref<Engine::Image> background;
    Ref<Engine::Button> close;

    // Animations move and scale the panel, not the root, so both helpers read the panel.
    [[nodiscard]] Vector3 scale() const { return panel->localScale(); }
    [[nodiscard]] Vector2 position() const { return panel->anchoredPosition(); }
};

Popup MakePopup(const PopupSettings& settings = {}) {
    Popup popup;
    popup.root = SceneObject::Create("Popup", {}, Engine::TransformKind::Rect);
    // Inactive while it is filled in, so that it wakes with its settings, as a copied template does.
    popup.root->SetActive(false);
    // AnimatedCanvas needs a Canvas on its own object, so this one is added first.
    popup.root->AddBehaviour<Engine::Canvas>();
    if (settings.background) {
        popup.background =
            SceneObject::Create("Background", popup.root->transform(), Engine::TransformKind::Rect)
                ->AddBehaviour<Engine::Image>();
    }
    const Ref<SceneObject> panel =
        SceneObject::Create("Panel", popup.root->transform(), Engine::TransformKind::Rect);
    // The cast succeeds because the panel was created with a Rect transform; transform() returns
    // the general type, which has no anchored position.
    popup.panel = Engine::DynamicRefCast<Engine::RectTransform>(panel->transform());
    popup.panel->SetAnchoredPosition(settings.panelPosition);
    popup.close = SceneObject::Create("Close", panel->transform(), Engine::TransformKind::Rect)
                      ->AddBehaviour<Engine::Button>();

    popup.animated = popup.root->AddBehaviour<AnimatedCanvas>();
    popup.animated->closeButtons = {popup.close};
    popup.animated->container = popup.panel;
    popup.animated->animationType = settings.type;
    popup.animated->animationInDuration = settings.in;
    popup.animated->animationOutDuration = settings.out;
    // An empty reference when no background was asked for, in which case only the panel is
    // animated.
    popup.animated->backgroundImageForFading = popup.background;
    popup.animated->backgroundImageColor = Clear;
    popup.animated->backgroundImageFadeColor = Dimmed;
    // Activation wakes the popup, so everything above has to be set by now.
    popup.root->SetActive(true);
    return popup;
}

/// One frame of FrameTime seconds, on the systems' clock as a level controller writes it.
void Frame() {
    // The animation takes its time from this value, not from the argument of RunFrame, so both
    // have to be given the same step.
    Zelto::Ecs::DTime::deltaTime = FrameTime;
    Engine::RunFrame(FrameTime);
}

class AnimatedCanvasTest : public ::testing::Test {
  protected:
    // The root canvas fills the screen, so this size also fixes how far the slides travel: 1080
    // across and 1920 up or down.
    AnimatedCanvasTest() { Engine::Screen::SetSize(1080, 1920); }
};

TEST_F(AnimatedCanvasTest, ScaleGrowsSlowlyAtFirstAndShrinksBeforeThePopupGoes) {
    const Popup popup = MakePopup();
    EXPECT_EQ(popup.animated->canvas()->sortingOrder, 1);
    // SmoothStart2 of 0.25, 0.5, 0.75, 1: the first pass runs in the frame the popup starts.
    for (const float expected : {0.0625f, 0.25f, 0.5625f, 1.0f, 1.0f}) {
        Frame();
        EXPECT_PRED_FORMAT3(VectorNear, Vector3::one * expected, popup.scale(), Tolerance);
    }

    int completions = 0;
    popup.animated->Remove([&completions] { ++completions; });
    EXPECT_TRUE(popup.animated->removed());
    // The out-animation runs 1 - t * t, and its first pass has already happened: 1 - 0.25 * 0.25 =
    // 0.9375. The three frames below give 1 - 0.25, 1 - 0.5625 and 0.
    EXPECT_PRED_FORMAT3(VectorNear, Vector3::one * 0.9375f, popup.scale(), Tolerance);
    for (const float expected : {0.75f, 0.4375f, 0.0f}) {
        Frame();
        EXPECT_PRED_FORMAT3(VectorNear, Vector3::one * expected, popup.scale(), Tolerance);
    }
    // The scale has reached zero, yet the popup still exists and has not completed; that takes one
    // more frame.
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(popup.root);
    // The frame after the last pass ends the animation: the popup is handed to destruction, then the
    // completion runs, and the popup is gone at the end of that frame.
    Frame();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(popup.root);
}

TEST_F(AnimatedCanvasTest, SlidesComeInFromOneCanvasSizeOffScreenAndGoBack) {
    struct Case {
        const char* name;
        Type type;
        Vector2 panel;
        Vector2 offScreen;
    };
    // Off screen means one canvas size from the anchor along the sliding axis, whatever the
    // panel's own offset there; the other axis keeps its value. A panel at (100, 50) therefore
    // comes from (-1080, 50), not (-980, 50).
    const Case cases[] = {
        {"right", Type::SlideFromRight, {0, 0}, {1080, 0}},
        {"left", Type::SlideFromLeft, {100, 50}, {-1080, 50}},
        {"bottom", Type::SlideFromBottom, {100, 50}, {100, -1920}},
        {"top", Type::SlideFromTop, {-30, 0}, {-30, 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Popup popup = MakePopup({c.type, 0.2f, 0.2f, false, c.panel});
        Frame();
        // The eased share of the way after one pass, 0.25 squared. From the right this is 1080 -
        // 1080 * 0.0625 = 1012.5.
        EXPECT_PRED_FORMAT3(Vector2Near, c.offScreen + (c.panel - c.offScreen) * 0.0625f, popup.position(),
                            Tolerance);
        Frame();
        Frame();
        Frame();
        // Compared exactly: the fourth pass has to land on the laid-out position without a
        // rounding remainder.
        EXPECT_EQ(popup.position(), c.panel);
        // The tolerance is zero because a slide must leave the scale untouched.
        EXPECT_PRED_FORMAT3(VectorNear, Vector3::one, popup.scale(), 0.0f);

        popup.animated->Remove();
        // The way back is eased from the panel's place, again with one pass done inside Remove: to
        // the right, 1080 * 0.0625 = 67.5.
        EXPECT_PRED_FORMAT3(Vector2Near, c.panel + (c.offScreen - c.panel) * 0.0625f, popup.position(),
                            Tolerance);
        Frame();
        Frame();
        Frame();
        EXPECT_PRED_FORMAT3(Vector2Near, c.offScreen, popup.position(), Tolerance);
        // The third frame above made the last pass; this one ends the animation and destroys the
        // popup.
        Frame();
        EXPECT_FALSE(popup.root);
    }
}

TEST_F(AnimatedCanvasTest, BackgroundFadesLinearlyBesideThePanel) {
    const Popup popup = MakePopup({Type::Scale, 0.2f, 0.2f, true, {}});
    // Alpha rises by 0.8 / 4 = 0.2 per pass, in even steps although the panel's scale is eased,
    // and then holds at 0.8.
    for (const float alpha : {0.2f, 0.4f, 0.6f, 0.8f, 0.8f}) {
        Frame();
        EXPECT_NEAR(popup.background->color.a, alpha, Tolerance);
    }
    popup.animated->Remove();
    // One pass of the way back is done within Remove: 0.8 * 0.75 = 0.6.
    EXPECT_NEAR(popup.background->color.a, 0.6f, Tolerance);
    for (const float alpha : {0.4f, 0.2f, 0.0f}) {
        Frame();
        EXPECT_NEAR(popup.background->color.a, alpha, Tolerance);
    }
}

TEST_F(AnimatedCanvasTest, AZeroDurationShowsTheEndAtOnce) {
    const Vector2 laidOut{40, -20};
    struct Case {
        const char* name;
        Type type;
        /// Where the out-animation leaves the panel.
        Vector2 gone;
        Vector3 goneScale;
    };
    // Scaling leaves the panel where it was laid out and shrinks it to nothing, while a slide
    // moves it by the rules of the slide test and keeps its full size.
    const Case cases[] = {
        {"scale", Type::Scale, laidOut, Vector3::zero},
        {"slide from the left", Type::SlideFromLeft, {-1080, -20}, Vector3::one},
        {"slide from the bottom", Type::SlideFromBottom, {40, -1920}, Vector3::one},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Popup popup = MakePopup({c.type, 0.0f, 0.0f, true, laidOut});
        Frame();
        // In: on screen, full size and faded in the first frame, not left at the start.
        EXPECT_EQ(popup.position(), laidOut);
        EXPECT_EQ(popup.scale(), Vector3::one);
        EXPECT_EQ(popup.background->color, Dimmed);

        // Out: gone within the call, handed to destruction and completed.
        int completions = 0;
        popup.animated->Remove([&completions] { ++completions; });
        EXPECT_EQ(completions, 1);
        // The panel can still be read here, because the popup handed to destruction stays until
        // the end of the next frame.
        EXPECT_EQ(popup.position(), c.gone);
        EXPECT_EQ(popup.scale(), c.goneScale);
        EXPECT_EQ(popup.background->color, Clear);
        Frame();
        EXPECT_FALSE(popup.root);
    }
}

TEST_F(AnimatedCanvasTest, ARemoveDuringTheInAnimationStartsTheOutAnimationAtOnce) {
    // In over 4 frames (0.2 s), out over 8: SmoothStart2 in, 1 - SmoothStart2 out.
    PopupSettings settings;
    // Twice the in-duration, so the out-animation takes eight passes with steps of 0.125 and
    // outlasts the in-animation it overlaps.
    settings.out = 0.4f;
    settings.background = true;
    const Popup popup = MakePopup(settings);
    Frame();
    // The in-animation has made one of its four passes, so three are still to come when Remove is
    // called.
    EXPECT_PRED_FORMAT3(VectorNear, Vector3::one * 0.0625f, popup.scale(), Tolerance);

    int completions = 0;
    popup.animated->Remove([&completions] { ++completions; });
    // The out-animation's first pass runs within the call, from full size.
    EXPECT_PRED_FORMAT3(VectorNear, Vector3::one * (1.0f - 0.015625f), popup.scale(), Tolerance);
    // Both write the scale until the in-animation ends; the out-animation, started later, writes last
    // each frame, so the panel follows it alone throughout.
    for (const float outTime : {0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f}) {
        Frame();
        SCOPED_TRACE(outTime);
        EXPECT_PRED_FORMAT3(VectorNear, Vector3::one * (1.0f - outTime * outTime), popup.scale(), Tolerance);
        EXPECT_TRUE(popup.root);
    }
    EXPECT_EQ(popup.background->color, Clear) << "the background faded back with the out-animation";
    EXPECT_EQ(completions, 0);
    Frame();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(popup.root);
    EXPECT_EQ(AnimatedCanvas::ActivePopupNumber(), 0);
}

TEST_F(AnimatedCanvasTest, OnlyTheFirstRemoveCountsAndTheCloseButtonsStopResponding) {
    const Popup popup = MakePopup();
    Frame();
    // A close button's click removes the popup, without a completion.
    popup.close->Click();
    EXPECT_TRUE(popup.animated->removed());
    // Just the button behaviour is switched off; its object stays active, so it remains part of
    // the panel during the out-animation.
    EXPECT_FALSE(popup.close->enabled());
    EXPECT_TRUE(popup.close->sceneObject()->activeInHierarchy());

    int late = 0;
    // The popup is already being removed, so this call neither restarts the animation nor keeps
    // its callback.
    popup.animated->Remove([&late] { ++late; });
    popup.close->Click();
    // Three frames finish the out-animation and the fourth destroys the popup. The fifth is to
    // spare, so a late callback would have had its chance to run.
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_FALSE(popup.root);
    EXPECT_EQ(late, 0);
}

TEST_F(AnimatedCanvasTest, CountsTheEnabledPopups) {
    const Popup first = MakePopup();
    const Popup second = MakePopup();
    EXPECT_EQ(AnimatedCanvas::ActivePopupNumber(), 2);
    first.animated->Remove();
    Frame();
    // The first popup is still in its out-animation and stays enabled, so it counts until it is
    // destroyed.
    EXPECT_EQ(AnimatedCanvas::ActivePopupNumber(), 2);
    for (int i = 0; i < 4; ++i) {
        Frame();
    }
    EXPECT_FALSE(first.root);
    EXPECT_EQ(AnimatedCanvas::ActivePopupNumber(), 1);
    // Destroyed by other code: no out-animation, and the count still goes down.
    Engine::Destroy(second.root);
    Frame();
    EXPECT_EQ(AnimatedCanvas::ActivePopupNumber(), 0);
}

// RunFrame alone leaves the frame clock unwritten, so the three frames add no time to the
// animation. The popup has started all the same, as its scale is zero and not the full size, and
// the first Frame then gives the ordinary first pass.
TEST_F(AnimatedCanvasTest, StandsStillWhileNoOneWritesTheFrameClock) {
    const Popup popup = MakePopup();
    for (int i = 0; i < 3; ++i) {
        Engine::RunFrame(FrameTime);
    }
    EXPECT_EQ(popup.scale(), Vector3::zero);
    Frame();
    EXPECT_PRED_FORMAT3(VectorNear, Vector3::one * 0.0625f, popup.scale(), Tolerance);
}

// Installs the library's own type registration before any load, so the fixture files can name
// AnimatedCanvas. ZELTO_FIXTURES_DIR has to be a string literal, since it is joined with "/lib" at
// compile time.
class AnimatedCanvasFileTest : public AnimatedCanvasTest {
  protected:
    AnimatedCanvasFileTest() {
        Engine::TypeRegistry::Install(&RegisterTypes);
        Engine::Resources::SetRoot(ZELTO_FIXTURES_DIR "/lib");
    }
};

TEST_F(AnimatedCanvasFileTest, APopupTemplateCarriesItsSettings) {
    const Ref<Engine::Template> popupTemplate = Engine::Resources::Load<Engine::Template>("templates/popup");
    ASSERT_TRUE(popupTemplate);
    const Ref<SceneObject> copy = Engine::Instantiate(popupTemplate);
    const Ref<AnimatedCanvas> popup = copy->GetBehaviour<AnimatedCanvas>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->canvas()->sortingOrder, 5);
    EXPECT_EQ(popup->animationType, Type::SlideFromRight);
    EXPECT_EQ(popup->animationEaseEnum, Ease::Linear);
    const Ref<Engine::Transform> panel = copy->transform()->Find("Panel");
    ASSERT_EQ(popup->closeButtons.size(), 1u);
    // References inside the template have to lead to the copy's own objects, as shown here for the
    // button's parent and below for the background.
    EXPECT_EQ(popup->closeButtons[0]->transform()->parent(), panel);
    const Ref<Engine::Image> background =
        copy->transform()->Find("Background")->sceneObject()->GetBehaviour<Engine::Image>();
    EXPECT_EQ(popup->backgroundImageForFading, background);

    // In over 0.1 s, linearly: half way in the first frame.
    Frame();
    // Two passes of 0.05 s fill the 0.1 s, and linear easing leaves half of the 1080 after the
    // first.
    EXPECT_PRED_FORMAT3(Vector2Near, Vector2(540, 0), popup->container->anchoredPosition(), Tolerance);
    EXPECT_NEAR(background->color.a, 0.25f, Tolerance);
    Frame();
    EXPECT_EQ(popup->container->anchoredPosition(), Vector2(0, 0));

    popup->closeButtons[0]->Click();
    // Enough frames for the whole out-animation and the one after it that destroys the popup.
    for (int i = 0; i < 7; ++i) {
        Frame();
    }
    EXPECT_FALSE(copy);
    EXPECT_EQ(AnimatedCanvas::ActivePopupNumber(), 0);
}

// A popup with a missing part is refused when its template is loaded, not when it is shown. Each
// load must return an empty reference and log exactly one error, which gives the object's path and
// the part at fault.
TEST_F(AnimatedCanvasFileTest, APopupTemplateMustNameWhatItAnimates) {
    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"templates/errors/popup_without_canvas", "/Popup: AnimatedCanvas: needs a Canvas on its object"},
        {"templates/errors/popup_without_container", "/Popup: AnimatedCanvas.container: is missing"},
        {"templates/errors/popup_missing_close_button",
         "/Popup: AnimatedCanvas.closeButtons: entry 1 names no button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A new capture for each case, so that messages from the case before are not counted.
        const Engine::LogCapture capture;
        EXPECT_FALSE(Engine::Resources::Load<Engine::Template>(c.file));
        EXPECT_THAT(capture.Messages(Engine::LogLevel::Error),
                    ::testing::ElementsAre(::testing::HasSubstr(c.message)));
    }
}

}  // namespace
}  // namespace ZeltoLib::UI
