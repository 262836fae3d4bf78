#include "engine/ui/rect_transform_utility.h"

#include "engine/math/matrix4x4.h"
#include "engine/math/plane.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"
#include "engine/scene/rect_transform.h"

#include <array>

namespace Engine {
namespace {

/// How far in front of the screen the ray from a screen point starts, so that rectangles pushed
/// towards the viewer (negative z) up to that far are still met.
constexpr float RayStartDepth = 100.0f;

}  // namespace

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                                Vector2 screenPoint) {
    // A transform scaled to nothing on some axis has no inverse: no point of the screen is on it.
    if (rect.localToWorldMatrix().Determinant() == 0.0f) {
        return std::nullopt;
    }
    const Ray ray({screenPoint.x, screenPoint.y, -RayStartDepth}, Vector3::forward);
    const Plane plane(rect.rotation() * Vector3::back, rect.position());
    float distance = 0.0f;
    if (!plane.Raycast(ray, distance)) {
        return std::nullopt;
    }
    return Vector2(rect.InverseTransformPoint(ray.GetPoint(distance)));
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    const std::optional<Vector2> local = ScreenPointToLocalPointInRectangle(rect, screenPoint);
    return local && rect.rect().Contains(*local);
}

Vector2 RectTransformUtility::LocalPointToScreenPoint(const RectTransform& rect, Vector2 localPoint) {
    return Vector2(rect.TransformPoint({localPoint.x, localPoint.y, 0.0f}));
}

Rect RectTransformUtility::ScreenRect(const RectTransform& rect) {
    const Rect local = rect.rect();
    const std::array<Vector2, 4> corners = {
        LocalPointToScreenPoint(rect, local.min()),
        LocalPointToScreenPoint(rect, {local.xMin(), local.yMax()}),
        LocalPointToScreenPoint(rect, local.max()),
        LocalPointToScreenPoint(rect, {local.xMax(), local.yMin()}),
    };
    Vector2 low = corners[0];
    Vector2 high = corners[0];
    for (const Vector2 corner : corners) {
        low = Vector2::Min(low, corner);
        high = Vector2::Max(high, corner);
    }
    return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

}  // namespace Engine
