#include "engine/ui/ui_widgets.h"

#include "engine/input/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_helpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

using ::testing::ElementsAre;
using Testing::MakeCanvas;
using Testing::MakeRectObject;
using Testing::RectNear;
using Testing::Stretched;

std::vector<std::string> Names(const std::vector<DrawnWidget>& widgets) {
    std::vector<std::string> names;
    for (const DrawnWidget& drawn : widgets) {
        names.push_back(drawn.widget->sceneObject()->name() + " in " + drawn.canvas->sceneObject()->name());
    }
    return names;
}

TEST(UiWidgets, ListsWhatIsDrawnBackToFront) {
    Screen::SetSize(800, 600);
    const Ref<Canvas> popup = MakeCanvas("Popup", 10);
    const Ref<Canvas> hud = MakeCanvas("HUD", 0);
    MakeRectObject("Dialog", popup->transform(), Stretched)->AddBehaviour<Image>();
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
    inner->AddBehaviour<Canvas>()->sortingOrder = -5;
    MakeRectObject("Button face", inner->transform(), {})->AddBehaviour<Image>();

    const std::vector<DrawnWidget> drawn = UiWidgets::InDrawingOrder();
    EXPECT_THAT(Names(drawn),
                ElementsAre("Bar in HUD", "Title in HUD", "Dialog in Popup", "Button face in Popup"));
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_TRUE(RectNear(drawn[0].screenRect, {0, 520, 800, 80}));
    EXPECT_TRUE(RectNear(drawn[3].screenRect, {350, 250, 100, 100}));

    EXPECT_EQ(UiWidgets::RaycastTopmost({400, 300}), drawn[3].widget);
    drawn[3].widget->raycastTarget = false;
    EXPECT_EQ(UiWidgets::RaycastTopmost({400, 300}), drawn[2].widget);
    popup->SetEnabled(false);
    EXPECT_EQ(UiWidgets::RaycastTopmost({400, 550}), drawn[1].widget);
    EXPECT_FALSE(UiWidgets::RaycastTopmost({400, 300})) << "the HUD has nothing there";
}

}  // namespace
}  // namespace Engine
