/*
 * Checks where a RectTransform puts its rectangle for given anchors, pivot, size delta and
 * anchored position, and how those values follow when the parent is resized or replaced or the
 * position is written directly. Rectangles are measured from their own pivot, and local positions
 * from the parent's pivot. The tests leave the outer parents at the default centre pivot, so a
 * parent of 200 x 100 spans -100 to 100 and -50 to 50.
 */
#include "engine/scene/rect_transform.h"

#include "engine/scene/scene_object.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace Engine {
namespace {

std::string Text(const Rect& rect) {
    std::ostringstream text;
    text << "(" << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height << ")";
    return text.str();
}

std::string Text(Vector2 v) {
    std::ostringstream text;
    text << "(" << v.x << ", " << v.y << ")";
    return text.str();
}

// With no parent given, the object is created at the top level. The cast is needed because
// transform() hands back the general type.
Ref<RectTransform> MakeRect(const char* name, const Ref<RectTransform>& parent = {}) {
    return DynamicRefCast<RectTransform>(SceneObject::Create(name, parent, TransformKind::Rect)->transform());
}

struct Layout {
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 sizeDelta;
    Vector2 anchoredPosition;
};

// The anchored position is written last, once the anchors and pivot it is measured from are in
// place.
void Apply(RectTransform& rect, const Layout& layout) {
    rect.SetAnchorMin(layout.anchorMin);
    rect.SetAnchorMax(layout.anchorMax);
    rect.SetPivot(layout.pivot);
    rect.SetSizeDelta(layout.sizeDelta);
    rect.SetAnchoredPosition(layout.anchoredPosition);
}

TEST(RectTransform, PlacesItsRectangleByAnchorsInTheParentRectangle) {
    struct Case {
        const char* name = nullptr;
        Layout layout;
        Rect rect;
        Vector2 localPosition;
        // After the parent grows from 200 x 100 to 400 x 300.
        Rect grownRect;
        Vector2 grownLocalPosition;
    };
    // Size is the anchor span times the parent's size plus the size delta: the stretched case
    // gives 200 - 20 by 100 - 10. The rectangle starts at minus pivot times size. For the top bar,
    // the pivot's anchor point is the parent's top left, (-100, 50), so an anchored x of 10 gives
    // (-90, 50).
    const Case cases[] = {
        {"fixed size at the centre",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 10}, {5, -5}},
         {-10, -5, 20, 10},
         {5, -5},
         {-10, -5, 20, 10},
         {5, -5}},
        {"stretched with a margin",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}},
         {-90, -45, 180, 90},
         {0, 0},
         {-190, -145, 380, 290},
         {0, 0}},
        {"in the top right corner",
         {{1, 1}, {1, 1}, {1, 1}, {30, 20}, {-5, -5}},
         {-30, -20, 30, 20},
         {95, 45},
         {-30, -20, 30, 20},
         {195, 145}},
        {"a bar along the top, pivot top left",
         {{0, 1}, {1, 1}, {0, 1}, {0, 40}, {10, 0}},
         {0, -40, 200, 40},
         {-90, 50},
         {0, -40, 400, 40},
         {-190, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<RectTransform> parent = MakeRect("Parent");
        parent->SetSizeDelta({200, 100});
        const Ref<RectTransform> child = MakeRect("Child", parent);
        Apply(*child, c.layout);

        EXPECT_EQ(child->rect(), c.rect) << "got " << Text(child->rect());
        EXPECT_EQ(Vector2(child->localPosition()), c.localPosition)
            << "got " << Text(Vector2(child->localPosition()));

        // Only the parent is written, so the child must follow by itself. The corner case moves
        // from (100, 50) - 5 to (200, 150) - 5 on each axis.
        parent->SetSizeDelta({400, 300});
        EXPECT_EQ(child->rect(), c.grownRect) << "got " << Text(child->rect());
        EXPECT_EQ(Vector2(child->localPosition()), c.grownLocalPosition)
            << "got " << Text(Vector2(child->localPosition()));
        EXPECT_EQ(child->anchoredPosition(), c.layout.anchoredPosition);
    }
}

TEST(RectTransform, WithoutAParentRectangleItsSizeIsTheSizeDelta) {
    const Ref<RectTransform> root = MakeRect("Root");
    // No layout was applied, so this also fixes the defaults: a size of 100 x 100 with the pivot
    // in the middle.
    EXPECT_EQ(root->rect(), (Rect{-50, -50, 100, 100})) << "got " << Text(root->rect());

    const Ref<RectTransform> underPlain = DynamicRefCast<RectTransform>(
        SceneObject::Create("UnderPlain", SceneObject::Create("Plain")->transform(), TransformKind::Rect)
            ->transform());
    underPlain->SetAnchorMin({0, 0});
    // The anchors ask for a full stretch, but a plain Transform has no rectangle to stretch over,
    // so they add nothing to the size.
    underPlain->SetAnchorMax({1, 1});
    underPlain->SetSizeDelta({10, 20});
    EXPECT_EQ(underPlain->rect(), (Rect{-5, -10, 10, 20})) << "got " << Text(underPlain->rect());
}

TEST(RectTransform, PositionWritesUpdateTheAnchoredPosition) {
    const Ref<RectTransform> parent = MakeRect("Parent");
    parent->SetSizeDelta({200, 100});
    const Ref<RectTransform> child = MakeRect("Child", parent);
    Apply(*child, {{1, 1}, {1, 1}, {1, 1}, {30, 20}, {-5, -5}});

    child->SetLocalPosition({50, 20, 7});
    // The anchor is the parent's corner at (100, 50), so a local (50, 20) lies (-50, -30) from it.
    EXPECT_EQ(child->anchoredPosition(), (Vector2{-50, -30})) << "got " << Text(child->anchoredPosition());

    parent->SetPosition({1000, 0, 0});
    // With the parent at x 1000 this is a local (60, 30), which is (-40, -20) from the corner.
    child->SetPosition({1060, 30, 7});
    EXPECT_EQ(child->anchoredPosition(), (Vector2{-40, -20})) << "got " << Text(child->anchoredPosition());
    EXPECT_EQ(child->localPosition().z, 7.0f);
}

TEST(RectTransform, ReparentingKeepsTheLayoutOrTheWorldPlace) {
    const Ref<RectTransform> small = MakeRect("Small");
    small->SetSizeDelta({100, 100});
    const Ref<RectTransform> large = MakeRect("Large");
    large->SetSizeDelta({300, 300});
    const Ref<RectTransform> child = MakeRect("Child", small);
    Apply(*child, {{1, 1}, {1, 1}, {0.5f, 0.5f}, {10, 10}, {0, 0}});
    EXPECT_EQ(Vector2(child->localPosition()), (Vector2{50, 50}));

    child->SetParent(large, false);
    EXPECT_EQ(child->anchoredPosition(), (Vector2{0, 0}));
    // The offset from the anchor stays zero, so the child moves with the corner, from 50 out to
    // 150.
    EXPECT_EQ(Vector2(child->localPosition()), (Vector2{150, 150}));

    child->SetParent(small, true);
    EXPECT_EQ(Vector2(child->localPosition()), (Vector2{150, 150}));
    // Both parents sit at the origin, so keeping the world place keeps the local (150, 150).
    // Small's corner is at (50, 50), which leaves an offset of 100.
    EXPECT_EQ(child->anchoredPosition(), (Vector2{100, 100})) << "got " << Text(child->anchoredPosition());
}

TEST(RectTransform, AStretchedRectangleMovedInTheWorldLaysOutItsChildrenAgain) {
    const Ref<RectTransform> small = MakeRect("Small");
    const Ref<RectTransform> large = MakeRect("Large");
    large->SetSizeDelta({300, 300});
    const Ref<RectTransform> panel = MakeRect("Panel", small);
    Apply(*panel, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    const Ref<RectTransform> corner = MakeRect("Corner", panel);
    Apply(*corner, {{1, 1}, {1, 1}, {0.5f, 0.5f}, {10, 10}, {0, 0}});
    EXPECT_EQ(Vector2(corner->localPosition()), (Vector2{50, 50}));

    panel->SetParent(large, true);

    // Keeping the world place holds the position but not the size: the anchors now span Large, so
    // the panel grows from 100 to 300, and Corner must move although nothing wrote to it.
    EXPECT_EQ(panel->rect(), (Rect{-150, -150, 300, 300})) << "got " << Text(panel->rect());
    EXPECT_EQ(Vector2(corner->localPosition()), (Vector2{150, 150}))
        << "got " << Text(Vector2(corner->localPosition()));
}

}  // namespace
}  // namespace Engine
