/*
 * Moves a slider and reads the effect from its fill rectangle. `SetValue` limits the value to the
 * range and stretches the fill at once, while a direct write to `value` is taken up in the next
 * frame.
 */
#include "engine/ui/slider.h"

#include "engine/runtime/frame_loop.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform_utility.h"
#include "tests/engine/ui/ui_test_helpers.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

using Testing::MakeCanvas;
using Testing::MakeRectObject;
using Testing::RectNear;
using Testing::RectOf;
using Testing::Stretched;

/// A 400 x 40 slider at the bottom left of the screen with a fill stretched over it.
struct Bar {
    Ref<Slider> slider;
    Ref<RectTransform> fill;

    Bar() {
        const Ref<SceneObject> object = MakeRectObject("Progress", MakeCanvas("HUD")->transform(),
                                                       {{0, 0}, {0, 0}, {0, 0}, {400, 40}, {}});
        fill = RectOf(MakeRectObject("Fill", object->transform(), Stretched));
        slider = object->AddBehaviour<Slider>();
        // Assigning the fill does not stretch it yet: it keeps its authored anchors until the
        // slider applies a value.
        slider->fillRect = fill;
    }
};

TEST(Slider, StretchesItsFillToTheValuesShareOfTheRange) {
    struct Case {
        float min;
        float max;
        float set;
        float value;
        float normalized;
        float fillWidth;
    };
    // The share is (value - min) / (max - min), so (15 - 10) / (20 - 10) = 0.5 fills 200 of 400.
    // Where both ends are 3, the set 5 becomes 3 and the share is 0 instead of a division by zero.
    const Case cases[] = {
        {0, 1, 0.25f, 0.25f, 0.25f, 100}, {0, 1, 1.5f, 1.0f, 1.0f, 400}, {0, 1, -2.0f, 0.0f, 0.0f, 0},
        {10, 20, 15, 15, 0.5f, 200},      {3, 3, 5, 3, 0.0f, 0},
    };
    const Bar bar;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + " to " + std::to_string(c.max) + ", set " +
                     std::to_string(c.set));
        // The range has to be written before the value, because `SetValue` limits the value by it.
        bar.slider->minValue = c.min;
        bar.slider->maxValue = c.max;
        bar.slider->SetValue(c.set);
        EXPECT_EQ(bar.slider->value, c.value);
        EXPECT_FLOAT_EQ(bar.slider->normalizedValue(), c.normalized);
        // No frame runs in between, so the fill must already have moved.
        EXPECT_TRUE(RectNear(RectTransformUtility::ScreenRect(*bar.fill), {0, 0, c.fillWidth, 40}));
    }
}

TEST(Slider, CatchesUpWithADirectWriteAtTheNextFrame) {
    const Bar bar;
    bar.slider->value = 0.5f;
    EXPECT_EQ(bar.fill->anchorMax(), Vector2(1, 1)) << "the fill as authored, until the slider catches up";
    RunFrame(0.02f);
    EXPECT_EQ(bar.fill->anchorMax(), Vector2(0.5f, 1));
    bar.slider->value = 7.0f;
    RunFrame(0.02f);
    // The frame also limits a direct write to the range: 7 becomes 1.
    EXPECT_EQ(bar.slider->value, 1.0f);
}

}  // namespace
}  // namespace Engine
