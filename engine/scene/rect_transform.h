#pragma once

#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/scene/transform.h"

namespace Engine {

/// The transform of a screen-interface object: a rectangle placed in the rectangle of its parent (when
/// the parent is a rectangle transform too; otherwise in an empty rectangle at the parent's origin).
/// Anchors are normalised points of the parent rectangle; the rectangle's size is the anchors' span
/// plus `sizeDelta`; the pivot (normalised in the own rectangle) sits at `anchoredPosition` from the
/// anchor point between the anchors (interpolated by the pivot). The local position's x and y follow
/// from these and follow the parent's rectangle as it changes; z is free.
class RectTransform final : public Transform {
  public:
    ~RectTransform() override;

    /// (0.5, 0.5) by default, as are anchorMax and pivot.
    [[nodiscard]] Vector2 anchorMin() const noexcept { return anchorMin_; }
    [[nodiscard]] Vector2 anchorMax() const noexcept { return anchorMax_; }
    [[nodiscard]] Vector2 pivot() const noexcept { return pivot_; }
    /// The size beyond the anchors' span; (100, 100) by default.
    [[nodiscard]] Vector2 sizeDelta() const noexcept { return sizeDelta_; }
    [[nodiscard]] Vector2 anchoredPosition() const noexcept { return anchoredPosition_; }
    void SetAnchorMin(Vector2 anchorMin);
    void SetAnchorMax(Vector2 anchorMax);
    /// Keeps anchoredPosition, so the rectangle moves around the new pivot.
    void SetPivot(Vector2 pivot);
    void SetSizeDelta(Vector2 sizeDelta);
    void SetAnchoredPosition(Vector2 anchoredPosition);

    /// The rectangle in local space: its origin is the pivot.
    [[nodiscard]] Rect rect() const noexcept;

  protected:
    void OnLocalPositionWritten() override;
    void OnParentChanged(bool worldPositionStays) override;

  private:
    friend class SceneObject;
    RectTransform() = default;

    /// The parent's rectangle in the parent's local space; empty when the parent has none.
    [[nodiscard]] Rect parentRect() const noexcept;
    /// Where anchoredPosition is measured from, in the parent's local space.
    [[nodiscard]] Vector2 anchorReference() const noexcept;
    /// Places the pivot from anchoredPosition, then lays out the children.
    void Relayout();
    /// Relayout for the rectangle children, whose parent rectangle may have changed.
    void RelayoutChildren();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 anchoredPosition_;
};

}  // namespace Engine
