#pragma once

#include "engine/core/ref.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine::Testing {

/// A rectangle's layout, applied in this order.
struct RectLayout {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 anchoredPosition;
};

/// Stretched over the whole parent.
inline constexpr RectLayout Stretched{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}};

/// A new root object with a rectangle transform and a Canvas of that sorting order.
Ref<Canvas> MakeCanvas(std::string name, int sortingOrder = 0);
/// A new object with a rectangle transform under `parent`, laid out by `layout`.
Ref<SceneObject> MakeRectObject(std::string name, const Ref<Transform>& parent, const RectLayout& layout);
/// The object's transform as a rectangle transform.
Ref<RectTransform> RectOf(const Ref<SceneObject>& object);

/// "(x, y, w x h)", for messages.
std::string Describe(const Rect& rect);
std::string Describe(Vector2 point);
/// Whether the rectangles agree within `tolerance` in each number; the message shows both.
::testing::AssertionResult RectNear(const Rect& actual, const Rect& expected, float tolerance = 0.002f);

}  // namespace Engine::Testing
