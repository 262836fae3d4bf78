/*
 * Keeps a rectangle's layout values and its local x and y in agreement, in both directions. Layout
 * setters recompute the position and pass the change down to rectangle children, while a position
 * written directly recomputes the anchored position. The rectangle is not stored but worked out
 * from the parent chain when asked for.
 */
#include "engine/scene/rect_transform.h"

#include "engine/scene/scene_object.h"

namespace Engine {

RectTransform::~RectTransform() = default;

void RectTransform::SetAnchorMin(Vector2 anchorMin) {
    anchorMin_ = anchorMin;
    Relayout();
}

void RectTransform::SetAnchorMax(Vector2 anchorMax) {
    anchorMax_ = anchorMax;
    Relayout();
}

void RectTransform::SetPivot(Vector2 pivot) {
    pivot_ = pivot;
    Relayout();
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    sizeDelta_ = sizeDelta;
    Relayout();
}

void RectTransform::SetAnchoredPosition(Vector2 anchoredPosition) {
    anchoredPosition_ = anchoredPosition;
    Relayout();
}

Rect RectTransform::rect() const noexcept {
    // In a parent 800 wide, anchors at 0 and 1 with a sizeDelta of -20 give a width of 780; a
    // pivot of 0.5 then puts the left edge at -390.
    const Vector2 size = parentRect().size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_ * size, size};
}

void RectTransform::OnLocalPositionWritten() {
    // The children need no new layout here, since the rectangle's size and its place around the
    // pivot do not depend on anchoredPosition.
    anchoredPosition_ = Vector2(localPosition()) - anchorReference();
}

void RectTransform::OnParentChanged(bool worldPositionStays) {
    // Kept in the world: the layout values follow the new place. Kept locally: the layout values stay
    // and the place follows them.
    if (worldPositionStays) {
        OnLocalPositionWritten();
        // The pivot stays put, but a new parent rectangle can change this one's size, which the
        // children are laid out in.
        RelayoutChildren();
    } else {
        Relayout();
    }
}

Rect RectTransform::parentRect() const noexcept {
    const auto* parent = dynamic_cast<const RectTransform*>(parentTransform());
    return parent != nullptr ? parent->rect() : Rect{};
}

Vector2 RectTransform::anchorReference() const noexcept {
    const Rect parent = parentRect();
    // For a parent spanning x from -400 to 400, anchors at 0 and 0.5 with a pivot of 0.5 give -400
    // + 800 * 0.25 = -200.
    return parent.min() + parent.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

void RectTransform::Relayout() {
    const Vector2 place = anchorReference() + anchoredPosition_;
    StoreLocalPosition({place.x, place.y, localPosition().z});
    RelayoutChildren();
}

void RectTransform::RelayoutChildren() {
    for (int i = 0; i < childCount(); ++i) {
        // The walk stops at a plain transform. Rectangles below one are laid out in an empty
        // rectangle, so no change up here can move them locally.
        if (const Ref<RectTransform> child = DynamicRefCast<RectTransform>(GetChild(i))) {
            child->Relayout();
        }
    }
}

}  // namespace Engine
