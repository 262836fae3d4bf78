/*
 * Checks which widgets the UI lists as drawn, in what order, under which canvas, and which of them
 * a screen point hits. The tests build small canvas trees on an 800 by 600 screen, then compare
 * the listing as readable strings and cast a ray at chosen points. Listing and hit test are
 * checked together because the topmost hit should follow from the drawing order. Later tests
 * change the tree between looks, or look from inside a callback.
 */
#include "engine/ui/ui_widgets.h"

#include "engine/input/screen.h"
#include "engine/scene/destroy.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_helpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Engine {
namespace {

using ::testing::ElementsAre;
using Testing::MakeCanvas;
using Testing::MakeRectObject;
using Testing::RectNear;
using Testing::Stretched;

// Gives each widget as "object in canvas", keeping the order of the list. The canvas is the one
// recorded with the drawn widget, so a widget below a nested canvas shows the root canvas's name.
std::vector<std::string> Names(const std::vector<DrawnWidget>& widgets) {
    std::vector<std::string> names;
    for (const DrawnWidget& drawn : widgets) {
        names.push_back(drawn.widget->sceneObject()->name() + " in " + drawn.canvas->sceneObject()->name());
    }
    return names;
}

TEST(UiWidgets, ListsWhatIsDrawnBackToFront) {
    Screen::SetSize(800, 600);
    // The popup is made before the HUD but sorts above it, so a listing in creation order would
    // fail the test.
    const Ref<Canvas> popup = MakeCanvas("Popup", 10);
    const Ref<Canvas> hud = MakeCanvas("HUD", 0);
    MakeRectObject("Dialog", popup->transform(), Stretched)->AddBehaviour<Image>();
    // Anchored along the top edge with its pivot at the top: the width is the parent's 800 plus 0,
    // the height 80, and the bottom edge lies at 600 - 80 = 520.
    const Ref<SceneObject> bar =
        MakeRectObject("Bar", hud->transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {}});
    bar->AddBehaviour<Image>();
    MakeRectObject("Title", bar->transform(), Stretched)->AddBehaviour<Text>()->text = "Level";
    // Neither drawn nor hit: switched off, on an inactive object, on a plain transform, outside every canvas.
    MakeRectObject("Off", hud->transform(), Stretched)->AddBehaviour<Image>()->SetEnabled(false);
    const Ref<SceneObject> hidden = MakeRectObject("Hidden", hud->transform(), Stretched);
    hidden->AddBehaviour<Image>();
    hidden->SetActive(false);
    SceneObject::Create("Plain", hud->transform())->AddBehaviour<Image>();
    MakeRectObject("Stray", {}, Stretched)->AddBehaviour<Image>();
    // A nested canvas draws with its root.
    const Ref<SceneObject> inner = MakeRectObject("Inner", popup->transform(), Stretched);
    // The negative order would put this canvas behind the HUD if it counted; nested, it leaves the
    // button face last.
    inner->AddBehaviour<Canvas>()->sortingOrder = -5;
    // The default layout is 100 by 100 around the parent's centre, so on this screen it starts at
    // 400 - 50 = 350 and 300 - 50 = 250.
    MakeRectObject("Button face", inner->transform(), {})->AddBehaviour<Image>();

    const std::vector<DrawnWidget> drawn = UiWidgets::InDrawingOrder();
    EXPECT_THAT(Names(drawn),
                ElementsAre("Bar in HUD", "Title in HUD", "Dialog in Popup", "Button face in Popup"));
    // Stops here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_TRUE(RectNear(drawn[0].screenRect, {0, 520, 800, 80}));
    EXPECT_TRUE(RectNear(drawn[3].screenRect, {350, 250, 100, 100}));

    // The point is the screen's centre, covered by both the button face and the dialog; the one
    // drawn later wins.
    EXPECT_EQ(UiWidgets::RaycastTopmost({400, 300}), drawn[3].widget);
    // The list was taken before these changes, so its indexes keep naming the same widgets below.
    drawn[3].widget->raycastTarget = false;
    EXPECT_EQ(UiWidgets::RaycastTopmost({400, 300}), drawn[2].widget);
    popup->SetEnabled(false);
    // A height of 550 falls inside the bar's 520 to 600, and the title is drawn over the bar.
    EXPECT_EQ(UiWidgets::RaycastTopmost({400, 550}), drawn[1].widget);
    // The dialog went with its canvas, the button face no longer takes hits, and the bar begins
    // well above 300.
    EXPECT_FALSE(UiWidgets::RaycastTopmost({400, 300})) << "the HUD has nothing there";
}

/// Changes made between two looks, whether they start or stop a widget or only move one: each look
/// sees the interface as it is then.
TEST(UiWidgets, EachLookSeesTheInterfaceAsItIsThen) {
    Screen::SetSize(800, 600);
    const Ref<Canvas> back = MakeCanvas("Back", 0);
    const Ref<Canvas> front = MakeCanvas("Front", 5);
    const Ref<SceneObject> a = MakeRectObject("A", back->transform(), Stretched);
    a->AddBehaviour<Image>();
    const Ref<SceneObject> b = MakeRectObject("B", back->transform(), Stretched);
    b->AddBehaviour<Image>();
    const Ref<SceneObject> c = MakeRectObject("C", front->transform(), Stretched);
    const Ref<Image> cImage = c->AddBehaviour<Image>();
    ASSERT_THAT(Names(UiWidgets::InDrawingOrder()), ElementsAre("A in Back", "B in Back", "C in Front"));

    // One change and what must hold after it. Steps build on one another, so moving, adding or
    // removing one alters what the later ones expect.
    struct Step {
        const char* change;
        std::function<void()> apply;
        std::vector<std::string> drawn;
        const char* topmost;
    };
    // The last steps turn on which canvas is outermost. A's own canvas changes nothing while Back
    // is enabled above it, and D falls to Back once Front stops. When Back stops too, A's canvas
    // becomes the outermost one, giving "A in A", and D has no enabled canvas left above it.
    const Step steps[] = {
        {"a new sibling index",
         [&] { a->transform()->SetAsLastSibling(); },
         {"B in Back", "A in Back", "C in Front"},
         "C"},
        {"a new parent",
         [&] { b->transform()->SetParent(front->transform(), false); },
         {"A in Back", "C in Front", "B in Front"},
         "B"},
        {"a sorting order written",
         [&] { back->sortingOrder = 10; },
         {"C in Front", "B in Front", "A in Back"},
         "A"},
        {"a canvas moved under another",
         [&] { front->transform()->SetParent(back->transform(), false); },
         {"A in Back", "C in Back", "B in Back"},
         "B"},
        {"a widget disabled",
         [&] { b->GetBehaviour<Image>()->SetEnabled(false); },
         {"A in Back", "C in Back"},
         "C"},
        {"a widget enabled",
         [&] { b->GetBehaviour<Image>()->SetEnabled(true); },
         {"A in Back", "C in Back", "B in Back"},
         "B"},
        {"an object deactivated", [&] { b->SetActive(false); }, {"A in Back", "C in Back"}, "C"},
        {"a widget destroyed", [&] { DestroyImmediate(cImage->sceneObject()); }, {"A in Back"}, "A"},
        {"a widget added",
         [&] { MakeRectObject("D", front->transform(), Stretched)->AddBehaviour<Image>(); },
         {"A in Back", "D in Back"},
         "D"},
        {"a canvas started under the widgets",
         [&] { a->AddBehaviour<Canvas>()->sortingOrder = -1; },
         {"A in Back", "D in Back"},
         "D"},
        {"the inner canvas stopped", [&] { front->SetEnabled(false); }, {"A in Back", "D in Back"}, "D"},
        {"the outer canvas stopped", [&] { back->SetEnabled(false); }, {"A in A"}, "A"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        EXPECT_THAT(Names(UiWidgets::InDrawingOrder()), ::testing::ElementsAreArray(step.drawn));
        // Every widget here is stretched over the whole screen, so the centre lies in all of them
        // and only the drawing order picks the hit.
        const Ref<Graphic> hit = UiWidgets::RaycastTopmost({400, 300});
        // A missing hit ends the whole test, as the name is read through it next.
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->sceneObject()->name(), step.topmost);
    }
}

/// Looks from inside an object's deactivation, before its widget's own OnDisable: the object is out
/// of the active hierarchy already, so the widget is neither drawn nor hit.
class LookOnDisable final : public Behaviour {
  public:
    // Holds copied names, so the result can be checked after the deactivation is over.
    std::vector<std::string> seen;

  protected:
    void OnDisable() override { seen = Names(UiWidgets::InDrawingOrder()); }
};

TEST(UiWidgets, AWidgetOnAnObjectBeingDeactivatedIsGoneBeforeItsOwnOnDisable) {
    Screen::SetSize(800, 600);
    const Ref<Canvas> hud = MakeCanvas("HUD");
    MakeRectObject("Under", hud->transform(), Stretched)->AddBehaviour<Image>();
    const Ref<SceneObject> panel = MakeRectObject("Panel", hud->transform(), Stretched);
    // Added before the Image, so that its OnDisable comes while the Image has yet to get its own.
    const Ref<LookOnDisable> look = panel->AddBehaviour<LookOnDisable>();
    panel->AddBehaviour<Image>();
    // Shows that the panel was drawn and on top beforehand; without this, its absence later would
    // prove nothing.
    ASSERT_EQ(UiWidgets::RaycastTopmost({400, 300})->sceneObject(), panel);

    panel->SetActive(false);
    EXPECT_THAT(look->seen, ElementsAre("Under in HUD"));
}

}  // namespace
}  // namespace Engine
