/*
 * Checks how a root canvas sizes itself to the screen and how a scaler chooses its scale factor.
 * Tests set the screen size, build a canvas with widgets, and compare local sizes and pixel
 * rectangles with worked values. Screen changes and switching a scaler on or off lay the canvas
 * out at once, while direct writes to scaler fields wait for a frame or a forced update. Nested
 * canvases take layout and scale from the root above them. The last test asks the scaler for its
 * factor directly, without going through the screen.
 */
#include "engine/ui/canvas.h"

#include "engine/input/screen.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform_utility.h"
#include "tests/engine/ui/ui_test_helpers.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

using Testing::Describe;
using Testing::MakeCanvas;
using Testing::MakeRectObject;
using Testing::RectNear;
using Testing::RectOf;

// Adds a running scaler with a 1080 x 1920 reference that weighs width and height equally. Its
// settings are already in force when it returns.
Ref<CanvasScaler> AddPhoneScaler(const Ref<Canvas>& canvas) {
    Ref<CanvasScaler> scaler = canvas->sceneObject()->AddBehaviour<CanvasScaler>();
    scaler->scaleMode = ScalerMode::ScaleWithScreen;
    scaler->referenceResolution = {1080.0f, 1920.0f};
    scaler->match = 0.5f;
    // Plain field writes do not lay the canvas out until the next frame. Switching the scaler off
    // and on applies them now, so callers can check the result without running one.
    scaler->SetEnabled(false);
    scaler->SetEnabled(true);
    return scaler;
}

Rect ScreenRectOf(const Ref<SceneObject>& object) {
    return RectTransformUtility::ScreenRect(*RectOf(object));
}

TEST(Canvas, LaysOutItsWidgetsOnScreensOfEverySize) {
    struct Case {
        int width;
        int height;
        // The expected scale is the square root of the two ratios' product. For 1080 x 2400 that
        // is sqrt(1 * 1.25) = 1.118034, and the canvas is then 1080 / 1.118034 = 965.981 units
        // wide.
        float scale;
        Rect canvasSize;
        // Widget rectangles are in screen pixels as x, y, width and height, with y counted from
        // the bottom edge.
        Rect topRight;
        Rect bottomHalf;
        Rect centred;
    };
    // Reference 1080 x 1920, width and height matched equally.
    const Case cases[] = {
        {540, 960, 0.5f, {0, 0, 1080, 1920}, {440, 860, 80, 80}, {0, 0, 540, 480}, {275, 490, 50, 25}},
        {1080, 1920, 1.0f, {0, 0, 1080, 1920}, {880, 1720, 160, 160}, {0, 0, 1080, 960}, {550, 980, 100, 50}},
        {1080,
         2400,
         1.118034f,
         {0, 0, 965.981f, 2146.625f},
         {856.393f, 2176.393f, 178.885f, 178.885f},
         {0, 0, 1080, 1200},
         {551.18f, 1222.361f, 111.803f, 55.902f}},
        {1920, 1080, 1.0f, {0, 0, 1920, 1080}, {1720, 880, 160, 160}, {0, 0, 1920, 540}, {970, 560, 100, 50}},
    };
    const Ref<Canvas> canvas = MakeCanvas("HUD");
    AddPhoneScaler(canvas);
    const Ref<Transform> root = canvas->transform();
    // Pinned by its own top right corner, 40 units in from the screen's. At scale 0.5 on 540 x 960
    // it is 80 pixels wide and ends at 540 - 20 = 520, so x is 440; likewise y is 960 - 20 - 80 =
    // 860.
    const Ref<SceneObject> topRight =
        MakeRectObject("Pause", root, {{1, 1}, {1, 1}, {1, 1}, {160, 160}, {-40, -40}});
    // With a zero size delta the anchors alone decide, so this covers the lower half of the screen
    // whatever the scale.
    const Ref<SceneObject> bottomHalf =
        MakeRectObject("Stick area", root, {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {}});
    // The pivot is the lower left corner, so the offset moves that corner from the screen's
    // centre: at scale 0.5 on 540 x 960, x is 270 + 5 = 275 and y is 480 + 10 = 490.
    const Ref<SceneObject> centred =
        MakeRectObject("Label", root, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {10, 20}});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // The layout follows the screen at once, without a frame.
        Screen::SetSize(c.width, c.height);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        const Rect size = canvas->rectTransform()->rect();
        // The rectangle's own x and y are replaced by zero, so just the size in canvas units is
        // compared.
        EXPECT_TRUE(RectNear({0, 0, size.width, size.height}, c.canvasSize));
        EXPECT_TRUE(RectNear(ScreenRectOf(canvas->sceneObject()),
                             {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)}));
        EXPECT_TRUE(RectNear(ScreenRectOf(topRight), c.topRight));
        EXPECT_TRUE(RectNear(ScreenRectOf(bottomHalf), c.bottomHalf));
        EXPECT_TRUE(RectNear(ScreenRectOf(centred), c.centred));
    }
}

TEST(Canvas, CoversTheScreenInPixelsWithoutARunningScaler) {
    Screen::SetSize(300, 200);
    const Ref<Canvas> canvas = MakeCanvas("Plain");
    EXPECT_EQ(canvas->scaleFactor(), 1.0f);
    EXPECT_EQ(Describe(ScreenRectOf(canvas->sceneObject())), Describe(Rect(0, 0, 300, 200)));

    const Ref<CanvasScaler> scaler = AddPhoneScaler(canvas);
    // The ratios 300 / 1080 and 200 / 1920 blend to about 0.17, so a factor of 1 would mean the
    // scaler has no effect.
    EXPECT_NE(canvas->scaleFactor(), 1.0f);
    scaler->SetEnabled(false);
    EXPECT_EQ(canvas->scaleFactor(), 1.0f);
    EXPECT_EQ(canvas->rectTransform()->sizeDelta(), Vector2(300, 200))
        << "switching the scaler off relays at once";
}

TEST(Canvas, TakesDirectWritesToItsScalerAtTheNextFrame) {
    Screen::SetSize(1080, 1920);
    const Ref<Canvas> canvas = MakeCanvas("HUD");
    const Ref<CanvasScaler> scaler = AddPhoneScaler(canvas);
    scaler->referenceResolution = {540.0f, 960.0f};
    // The new reference is not applied yet: the size still follows 1080 x 1920.
    EXPECT_EQ(canvas->rectTransform()->sizeDelta(), Vector2(1080, 1920));
    RunFrame(0.02f);
    // Half the reference doubles the factor: 1080 / 540 = 2, so the canvas has half as many units
    // each way and its transform scales them by 2.
    EXPECT_EQ(canvas->rectTransform()->sizeDelta(), Vector2(540, 960));
    EXPECT_EQ(canvas->rectTransform()->localScale(), Vector3(2, 2, 2));

    scaler->match = 1.0f;
    scaler->referenceResolution = {1080.0f, 960.0f};
    // Applies pending scaler writes without a frame. The height ratio is 1920 / 960 = 2; the width
    // ratio of 1 must not count.
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(canvas->scaleFactor(), 2.0f) << "the height decides at match 1";
}

TEST(Canvas, BelongsToTheCanvasAboveItWhenNested) {
    Screen::SetSize(540, 960);
    const Ref<Canvas> outer = MakeCanvas("Outer", 1);
    AddPhoneScaler(outer);
    const Ref<SceneObject> panel =
        MakeRectObject("Panel", outer->transform(), {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {}});
    const Ref<Canvas> inner = panel->AddBehaviour<Canvas>();
    // A high sorting order does not turn a nested canvas into a root.
    inner->sortingOrder = 50;

    EXPECT_TRUE(outer->isRootCanvas());
    EXPECT_FALSE(inner->isRootCanvas());
    EXPECT_EQ(inner->rootCanvas(), outer);
    // The inner canvas has no scaler of its own and reports the outer factor, 540 / 1080.
    EXPECT_EQ(inner->scaleFactor(), 0.5f);
    EXPECT_EQ(RectOf(panel)->sizeDelta(), Vector2(200, 100)) << "a nested canvas is laid out by its parent";

    // Switched off, the outer canvas no longer counts: the inner one becomes a root and covers the screen.
    outer->SetEnabled(false);
    EXPECT_TRUE(inner->isRootCanvas());
    // Lays the new root out explicitly before its rectangle is read. Having no scaler, it takes
    // the screen size in pixels instead of the panel's 200 x 100.
    inner->UpdateLayout();
    EXPECT_EQ(Describe(ScreenRectOf(panel)), Describe(Rect(0, 0, 540, 960)));
}

TEST(CanvasScaler, ScalesByTheBlendOfTheWidthAndHeightRatiosOrByTheShorterSides) {
    struct Case {
        const char* name;
        ScalerMode mode;
        Vector2 reference;
        float match;
        Vector2 screen;
        float scale;
    };
    // ScaleWithScreen blends by powers: the width ratio to 1 - match, times the height ratio to
    // match. Ratios 4 and 1 at match 0.25 give 4 to the power 0.75, or 2.828427.
    // ScaleWithShorterSide compares the smaller sides, so 2560 x 1080 against 1080 x 1920 gives
    // 1080 / 1080 = 1. The rows with a zero reference side expect 1 instead of a division by zero.
    const Case cases[] = {
        {"constant pixel size", ScalerMode::ConstantPixelSize, {1080, 1920}, 0.5f, {540, 960}, 1.0f},
        {"half the reference", ScalerMode::ScaleWithScreen, {1080, 1920}, 0.5f, {540, 960}, 0.5f},
        {"the width decides at 0", ScalerMode::ScaleWithScreen, {1000, 1000}, 0.0f, {2000, 500}, 2.0f},
        {"the height decides at 1", ScalerMode::ScaleWithScreen, {1000, 1000}, 1.0f, {2000, 500}, 0.5f},
        {"the geometric mean at 0.5", ScalerMode::ScaleWithScreen, {1000, 1000}, 0.5f, {2000, 500}, 1.0f},
        {"mirrored ratios cancel", ScalerMode::ScaleWithScreen, {1920, 1080}, 0.5f, {1080, 1920}, 1.0f},
        {"a quarter of the way", ScalerMode::ScaleWithScreen, {1000, 1000}, 0.25f, {4000, 1000}, 2.828427f},
        {"match beyond 1 counts as 1", ScalerMode::ScaleWithScreen, {1000, 1000}, 3.0f, {2000, 500}, 0.5f},
        {"no reference width", ScalerMode::ScaleWithScreen, {0, 1000}, 0.5f, {2000, 500}, 1.0f},
        {"the shorter sides, portrait",
         ScalerMode::ScaleWithShorterSide,
         {1080, 1920},
         0.5f,
         {540, 960},
         0.5f},
        {"the shorter sides, turned", ScalerMode::ScaleWithShorterSide, {1080, 1920}, 0.5f, {960, 540}, 0.5f},
        {"the shorter sides, a wide screen",
         ScalerMode::ScaleWithShorterSide,
         {1080, 1920},
         0.5f,
         {2560, 1080},
         1.0f},
        {"match plays no part", ScalerMode::ScaleWithShorterSide, {1080, 1920}, 0.0f, {1920, 1080}, 1.0f},
        {"no reference height", ScalerMode::ScaleWithShorterSide, {1080, 0}, 0.5f, {540, 960}, 1.0f},
    };
    // One scaler serves all rows, so each row sets every field that the factor depends on.
    const Ref<CanvasScaler> scaler = MakeCanvas("Canvas")->sceneObject()->AddBehaviour<CanvasScaler>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scaler->scaleMode = c.mode;
        scaler->referenceResolution = c.reference;
        scaler->match = c.match;
        EXPECT_NEAR(scaler->ScaleFactorFor(c.screen), c.scale, 1e-6f);
    }
    scaler->scaleMode = ScalerMode::ScaleWithScreen;
    scaler->referenceResolution = {1920, 1080};
    scaler->match = 0.5f;
    // The loop allows a small error. Here the ratios 0.5625 and 1.7778 must cancel without a
    // rounding remainder.
    EXPECT_EQ(scaler->ScaleFactorFor({1080, 1920}), 1.0f) << "exactly";
}

}  // namespace
}  // namespace Engine
