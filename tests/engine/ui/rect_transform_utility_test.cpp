/*
 * Converts screen pixels to a rectangle's local units and back, and asks whether a rectangle
 * contains a screen point. The tests share a canvas at half scale, so one pixel on the screen is
 * two units on the canvas and a forgotten scale shows up in the numbers. They go from plain
 * rectangles with different pivots to nested, scaled and rotated ones, then to placing a child,
 * and end with rectangles that give no local point at all.
 */
#include "engine/ui/rect_transform_utility.h"

#include "engine/input/screen.h"
#include "engine/math/quaternion.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "tests/engine/ui/ui_test_helpers.h"

#include <gtest/gtest.h>

#include <optional>

namespace Engine {
namespace {

using Testing::Describe;
using Testing::MakeCanvas;
using Testing::MakeRectObject;
using Testing::RectOf;

/// A 540 x 960 screen under a canvas made for 1080 x 1920: one canvas unit is half a pixel.
Ref<Canvas> HalfScaleCanvas() {
    // The width and height ratios agree, 540 / 1080 = 960 / 1920 = 0.5, so the scale is the same
    // whichever of them counts.
    Screen::SetSize(540, 960);
    Ref<Canvas> canvas = MakeCanvas("HUD");
    const Ref<CanvasScaler> scaler = canvas->sceneObject()->AddBehaviour<CanvasScaler>();
    scaler->scaleMode = ScalerMode::ScaleWithScreen;
    scaler->referenceResolution = {1080, 1920};
    // Applies the screen size and the scaler's settings at once, so the tests can measure without
    // running a frame. It has to come after both are set.
    Canvas::ForceUpdateCanvases();
    return canvas;
}

TEST(RectTransformUtility, TurnsScreenPointsIntoLocalPointsFromThePivot) {
    struct Case {
        const char* name;
        Vector2 pivot;
        Vector2 screen;
        // The distance from the pivot's pixel, divided by the scale of 0.5: (320 - 270) / 0.5 =
        // 100 and (505 - 480) / 0.5 = 50.
        Vector2 local;
        // The minimum corner belongs to the rectangle and the maximum corner does not, so a corner
        // point shared by two diagonal neighbours lies in just one of them.
        bool inside;
    };
    // A 200 x 100 rectangle whose anchor point is the screen's centre (270, 480).
    const Case cases[] = {
        {"pivot at the corner, inside", {0, 0}, {320, 505}, {100, 50}, true},
        {"pivot at the corner, on the minimum corner", {0, 0}, {270, 480}, {0, 0}, true},
        {"pivot at the corner, on the maximum corner", {0, 0}, {370, 530}, {200, 100}, false},
        {"pivot at the corner, left of it", {0, 0}, {269, 480}, {-2, 0}, false},
        {"pivot in the middle, at the pivot", {0.5f, 0.5f}, {270, 480}, {0, 0}, true},
        {"pivot in the middle, near the minimum corner", {0.5f, 0.5f}, {221, 456}, {-98, -48}, true},
        {"pivot in the middle, below it", {0.5f, 0.5f}, {270, 450}, {0, -60}, false},
    };
    const Ref<Canvas> canvas = HalfScaleCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both anchors sit at the canvas centre, so the pivot lands on (270, 480) in each case and
        // only the rectangle around it shifts.
        const Ref<RectTransform> rect = RectOf(MakeRectObject(
            "Rect", canvas->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, c.pivot, {200, 100}, {}}));
        const std::optional<Vector2> local =
            RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, c.screen);
        // Stops here on an empty result, because reading through an empty optional is undefined.
        ASSERT_TRUE(local.has_value());
        EXPECT_NEAR(local->x, c.local.x, 1e-3f);
        EXPECT_NEAR(local->y, c.local.y, 1e-3f);
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(*rect, c.screen), c.inside);
    }
}

TEST(RectTransformUtility, GoesBackFromLocalPointsToTheSameScreenPoints) {
    const Ref<Canvas> canvas = HalfScaleCanvas();
    const Ref<SceneObject> panel =
        MakeRectObject("Panel", canvas->transform(), {{0, 0}, {1, 1}, {0.3f, 0.7f}, {-100, -300}, {12, -7}});
    // An uneven scale above a rotated child skews the child, so the way back must undo the whole
    // chain of transforms, not one angle and one scale.
    RectOf(panel)->SetLocalScale({1.5f, 0.75f, 1});
    const Ref<RectTransform> turned = RectOf(
        MakeRectObject("Turned", panel->transform(), {{0.2f, 0.2f}, {0.2f, 0.2f}, {0, 1}, {80, 40}, {5, 5}}));
    turned->SetLocalRotation(Quaternion::Euler(0, 0, 30));
    // The last point lies outside the 540 x 960 screen: the conversion is not limited to the
    // screen or to the rectangle.
    for (const Vector2 screen :
         {Vector2(10, 10), Vector2(270.5f, 480.25f), Vector2(539, 959), Vector2(-20, 1000)}) {
        SCOPED_TRACE(Describe(screen));
        for (const Ref<RectTransform>& rect : {RectOf(panel), turned}) {
            const std::optional<Vector2> local =
                RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen);
            ASSERT_TRUE(local.has_value());
            const Vector2 back = RectTransformUtility::LocalPointToScreenPoint(*rect, *local);
            EXPECT_NEAR(back.x, screen.x, 1e-3f);
            EXPECT_NEAR(back.y, screen.y, 1e-3f);
        }
    }
}

TEST(RectTransformUtility, GivesTheLocalPointAChildIsPlacedAt) {
    // A joystick places its base under the finger by the finger's local point in the base's parent.
    const Ref<Canvas> canvas = HalfScaleCanvas();
    const Ref<SceneObject> area =
        MakeRectObject("Area", canvas->transform(), {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {}});
    const Ref<RectTransform> base = RectOf(MakeRectObject("Base", area->transform(), {}));
    const Vector2 finger(100, 200);
    // The area covers the lower half of the screen, so its pivot is at pixel (270, 240). The
    // finger is then at ((100 - 270) * 2, (200 - 240) * 2) = (-340, -80) in its units.
    const Vector2 local = *RectTransformUtility::ScreenPointToLocalPointInRectangle(*RectOf(area), finger);
    // A local position counts from the parent's pivot, as the local point does, so it can be used
    // unchanged.
    base->SetLocalPosition({local.x, local.y, 0});
    // Under this canvas world positions are screen pixels, so the result compares directly with
    // the finger.
    const Vector2 placed(base->position());
    EXPECT_NEAR(placed.x, finger.x, 1e-3f);
    EXPECT_NEAR(placed.y, finger.y, 1e-3f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*base, finger));
}

TEST(RectTransformUtility, MissesRectanglesThatShowNoFace) {
    const Ref<Canvas> canvas = HalfScaleCanvas();
    const Vector2 centre(270, 480);
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*change)(RectTransform&);
    };
    const Case cases[] = {
        {"turned edge-on", [](RectTransform& rect) { rect.SetLocalRotation(Quaternion::Euler(0, 90, 0)); }},
        {"scaled to nothing",
         [](RectTransform& rect) {
             // A scale of zero cannot be inverted, so no local point exists for the pixel.
             rect.SetLocalScale({0, 0, 0});
         }},
        {"behind the screen",
         [](RectTransform& rect) {
             rect.SetLocalPosition({0, 0, -500});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<RectTransform> rect = RectOf(MakeRectObject("Rect", canvas->transform(), {}));
        // Proves that the untouched rectangle is hit, so the misses below can only come from the
        // change.
        ASSERT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rect, centre));
        c.change(*rect);
        EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, centre).has_value());
        EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rect, centre));
    }
}

}  // namespace
}  // namespace Engine
