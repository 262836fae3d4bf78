/*
 * Loads scene and template files and checks what comes out of them: the layout of a HUD, the path
 * of the pointer to its buttons, the messages for fields that break a rule, and pictures that do
 * not decode. A load is only started by the call and has its result after the next `RunFrame`, so
 * each test runs a frame before it looks. The resource root, the screen and the input are reached
 * through static calls and so are shared by the whole process, which is why the tests set up what
 * they use first.
 */
#include "engine/ui/ui_module.h"

#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/input/input_feed.h"
#include "engine/input/screen.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/destroy.h"
#include "engine/scene/find.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/engine/scene/temp_assets.h"
#include "tests/engine/ui/ui_test_helpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Testing::RectNear;
using Testing::RectOf;

/// The object at `path` under `root` ("Pause/Label").
Ref<SceneObject> Find(const Ref<SceneObject>& root, const std::string& path) {
    Ref<Transform> at = root->transform();
    std::size_t start = 0;
    // Takes one name per turn. For "Pause/Label" the slash is at 5, so "Pause" is looked up and
    // start becomes 6. No further slash is found, so the end is cut to the length, 11, "Label" is
    // looked up, and start 12 ends the loop.
    while (at && start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        at = at->Find(path.substr(start, end - start));
        start = end + 1;
    }
    // A name that is not found ends the walk early and gives an empty reference.
    return at ? at->sceneObject() : Ref<SceneObject>();
}

class HudTest : public ::testing::Test {
  protected:
    HudTest() {
        // The root has to be set before the load, since the scene name is resolved below it.
        Resources::SetRoot(std::string(ZELTO_FIXTURES_DIR) + "/engine_ui");
        Screen::SetSize(540, 960);
        const AsyncOperation load = SceneManager::LoadSceneAsync("scenes/hud");
        RunFrame(0.02f);
        // An ASSERT returns from its function and cannot be used in a constructor, so a failed
        // load is recorded with EXPECT.
        EXPECT_TRUE(load.succeeded()) << load.error();
        hud_ = FindFirstActive<Canvas>()->sceneObject();
    }

    Ref<SceneObject> hud_;
};

TEST_F(HudTest, LaysOutTheCanvasLoadedFromAFile) {
    const Ref<Canvas> canvas = hud_->GetBehaviour<Canvas>();
    EXPECT_EQ(canvas->mode, CanvasMode::ScreenOverlay);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_TRUE(EventSystem::current());

    const Ref<SceneObject> pause = Find(hud_, "Pause");
    // In pixels at half scale: the button ends at 440 + 80 = 520 and 860 + 80 = 940, which leaves
    // 20 to the right and upper edges, or 40 canvas units.
    EXPECT_TRUE(RectNear(RectTransformUtility::ScreenRect(*RectOf(pause)), {440, 860, 80, 80}));
    EXPECT_EQ(pause->GetBehaviour<Image>()->sprite.name, "ui/pause");
    const Ref<Text> label = Find(hud_, "Pause/Label")->GetBehaviour<Text>();
    EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
    ASSERT_EQ(label->runs().size(), 1u);
    EXPECT_TRUE(label->runs()[0].style.bold);
    EXPECT_EQ(label->runs()[0].style.size, 64.0f);

    // The fill shows a quarter of the 600 x 40 bar at the top centre, at half scale.
    const Ref<Slider> progress = Find(hud_, "Progress")->GetBehaviour<Slider>();
    EXPECT_EQ(progress->fillRect, RectOf(Find(hud_, "Progress/Fill")));
    // The bar is 600 * 0.5 = 300 wide and starts at (540 - 300) / 2 = 120. A quarter of it is 75.
    EXPECT_TRUE(RectNear(RectTransformUtility::ScreenRect(*progress->fillRect), {120, 910, 75, 20}));
    progress->SetValue(1.0f);
    EXPECT_TRUE(RectNear(RectTransformUtility::ScreenRect(*progress->fillRect), {120, 910, 300, 20}));

    const std::vector<TextRun>& level = Find(hud_, "Level")->GetBehaviour<Text>()->runs();
    ASSERT_EQ(level.size(), 2u);
    EXPECT_EQ(level[1].text, "0");
    // The channel is stored as a fraction, so the byte 215 is compared as 215 / 255 with room for
    // rounding.
    EXPECT_NEAR(level[1].style.color.g, 215.0f / 255.0f, 1e-6f);

    Screen::SetSize(1080, 1920);
    // The scale is now 1, so the button doubles to 160 and its margins to 40: 1080 - 880 - 160 =
    // 40. No frame has run, so the rectangle must follow the new screen size when it is asked for.
    EXPECT_TRUE(RectNear(RectTransformUtility::ScreenRect(*RectOf(pause)), {880, 1720, 160, 160}));
}

TEST_F(HudTest, TakesThePointerToTheButtonsOfTheFile) {
    std::vector<std::string> clicks;
    hud_->transform()->Find("Pause")->sceneObject()->GetBehaviour<Button>()->onClick().AddListener(
        [&clicks] { clicks.push_back("pause"); });

    // The middle of the pause button: 440 + 80 / 2 = 480 and 860 + 80 / 2 = 900. The click is
    // checked after the frame that follows.
    InputFeed::Tap({480, 900});
    RunFrame(0.02f);
    EXPECT_THAT(clicks, ElementsAre("pause"));
    EXPECT_TRUE(EventSystem::current()->IsPointerOverWidget(-1));

    // The joystick's area is drawn but takes no pointer.
    InputFeed::PointerMove({270, 200});
    RunFrame(0.02f);
    EXPECT_FALSE(EventSystem::current()->IsPointerOverWidget(-1));

    // A popup on a higher canvas takes the pointer from the HUD until it goes.
    const Ref<SceneObject> popup = Instantiate(Resources::Load<Template>("templates/popup")->root());
    // The order is raised before the tap, so the popup already lies above the HUD when the pointer
    // is handled.
    popup->GetBehaviour<Canvas>()->sortingOrder = 10;
    InputFeed::Tap({480, 900});
    RunFrame(0.02f);
    // Still one entry: the second tap hit the same spot but did not reach the button below the
    // popup.
    EXPECT_THAT(clicks, ElementsAre("pause"));
    EXPECT_TRUE(EventSystem::current()->IsPointerOverWidget(-1));

    Destroy(popup);
    // Gives the destruction a frame to take effect before the next tap is sent.
    RunFrame(0.02f);
    InputFeed::Tap({480, 900});
    RunFrame(0.02f);
    EXPECT_THAT(clicks, ElementsAre("pause", "pause"));
}

TEST(UiModule, RefusesFilesThatBreakTheWidgetsRules) {
    struct Case {
        const char* name;
        // JSON of a single object; the loop wraps it into a complete scene.
        const char* object;
        // The part of the error that differs between cases. It names the file, the path of the
        // object, the component with its field where one is at fault, and the rule that was
        // broken. The common beginning is added in the comparison.
        const char* message;
    };
    const Case cases[] = {
        {"a widget on a plain transform", R"({ "name": "Icon", "components": [ { "type": "Image" } ] })",
         "assets/scenes/bad.json: /Icon: Image: needs a rectangle transform: give its object a \"rect\""},
        {"a scaler without a canvas",
         R"({ "name": "HUD", "rect": {}, "components": [ { "type": "CanvasScaler" } ] })",
         "assets/scenes/bad.json: /HUD: CanvasScaler: needs a Canvas on its object"},
        {"a reference resolution of nothing",
         R"({ "name": "HUD", "rect": {}, "components": [ { "type": "Canvas" },
              { "type": "CanvasScaler", "referenceResolution": [0, 1920] } ] })",
         "assets/scenes/bad.json: /HUD: CanvasScaler.referenceResolution: must be positive, got [0, 1920]"},
        {"a match beyond 1",
         R"({ "name": "HUD", "rect": {}, "components": [ { "type": "Canvas" },
              { "type": "CanvasScaler", "match": 1.5 } ] })",
         "assets/scenes/bad.json: /HUD: CanvasScaler.match: must lie within 0 and 1, got 1.5"},
        {"an unknown scale mode",
         R"({ "name": "HUD", "rect": {}, "components": [ { "type": "Canvas" },
              { "type": "CanvasScaler", "scaleMode": "Stretch" } ] })",
         "assets/scenes/bad.json: /HUD: CanvasScaler.scaleMode: \"Stretch\" is not one of ConstantPixelSize, "
         "ScaleWithScreen, ScaleWithShorterSide"},
        {"an empty range",
         R"({ "name": "Bar", "rect": {}, "components": [ { "type": "Slider", "minValue": 2, "maxValue": 1 } ] })",
         "assets/scenes/bad.json: /Bar: Slider.maxValue: is below minValue (1 < 2)"},
        {"a font of no size",
         R"({ "name": "Label", "rect": {}, "components": [ { "type": "Text", "fontSize": 0 } ] })",
         "assets/scenes/bad.json: /Label: Text.fontSize: must be positive, got 0"},
        {"a sprite that is no name",
         R"({ "name": "Icon", "rect": {}, "components": [ { "type": "Image", "sprite": 3 } ] })",
         "assets/scenes/bad.json: /Icon: Image.sprite: expected a string, got 3"},
    };
    const Testing::TempAssets assets;
    const LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same scene file, so the load must read it again and cannot
        // reuse an earlier result.
        assets.Write("scenes/bad", std::string(R"({ "objects": [ )") + c.object + " ] }");
        const AsyncOperation load = SceneManager::LoadSceneAsync("scenes/bad");
        RunFrame(0.02f);
        EXPECT_FALSE(load.succeeded());
        EXPECT_EQ(load.error(), std::string("SceneManager: cannot load scene \"scenes/bad\": ") + c.message);
        // `Behaviour` is the base type of the components, so one left behind by any case would be
        // found.
        EXPECT_THAT(FindAllActive<Behaviour>(), IsEmpty()) << "nothing of a broken file runs";
    }
}

/// The bytes of a picture of the fixtures.
std::string FixturePicture(const char* name) {
    // Binary mode keeps the bytes unchanged on platforms that translate line ends in text files.
    std::ifstream file(std::string(ZELTO_FIXTURES_DIR) + "/engine_ui/ui/" + name + ".png", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WritePicture(const std::string& name, const std::string& bytes) {
    const std::filesystem::path file = Resources::root() / (name + ".png");
    // The name may contain a directory, as in "ui/icon", which must exist before the file can be
    // opened.
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the bytes are written
    // out before a load reads them. An existing picture is replaced.
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(SpritePictureTest, APictureThatDoesNotDecodeFailsTheFileThatNamesItAndOnceMendedTheFileLoads) {
    const Testing::TempAssets assets;
    const LogCapture log;
    // Stays untouched, both for the second picture and for restoring the first one at the end; the
    // damage is done to a copy.
    const std::string good = FixturePicture("pause");
    std::string damaged = good;
    // A bit of the compressed stream's header flipped: the image data does not inflate.
    damaged[damaged.find("IDAT") + 4] ^= 0x40;
    WritePicture("ui/icon", damaged);
    // The template names this picture before the damaged one, so the expected error also shows
    // that a good picture gets through.
    WritePicture("ui/other", good);
    // The template's read fails at the field, and the template is not kept as loaded.
    assets.Write("templates/icons", R"({ "root": { "name": "Icons", "rect": {}, "children": [
        { "name": "Other", "rect": {}, "components": [ { "type": "Image", "sprite": "ui/other" } ] },
        { "name": "Icon", "rect": {}, "components": [ { "type": "Image", "sprite": "ui/icon" } ] },
        { "name": "Again", "rect": {}, "components": [ { "type": "Image", "sprite": "ui/icon" } ] } ] } })");
    // The scene reaches the pictures only through the template, so the error has to carry the
    // scene, the template, the object with its field, and the picture.
    assets.Write("scenes/icons", R"({ "objects": [ { "name": "HUD", "rect": {},
        "components": [ { "type": "Canvas" } ], "children": [ { "template": "templates/icons" } ] } ] })");

    // The second attempt must fail with the same message. A template or picture remembered from
    // the first attempt would change the outcome.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        const AsyncOperation load = SceneManager::LoadSceneAsync("scenes/icons");
        RunFrame(0.02f);
        EXPECT_FALSE(load.succeeded());
        EXPECT_EQ(load.error(),
                  "SceneManager: cannot load scene \"scenes/icons\": assets/templates/icons.json: "
                  "/Icons/Icon: Image.sprite: assets/ui/icon.png: damaged image data (not a valid "
                  "compressed stream) (read as a template)");
        EXPECT_THAT(FindAllActive<Behaviour>(), IsEmpty());
    }

    // Only the picture's bytes change. The same scene must now load in the same process, with
    // nothing reset in between.
    WritePicture("ui/icon", good);
    const AsyncOperation load = SceneManager::LoadSceneAsync("scenes/icons");
    RunFrame(0.02f);
    ASSERT_TRUE(load.succeeded()) << load.error();
    std::vector<std::string> sprites;
    for (const Ref<Image>& image : FindAllActive<Image>()) {
        sprites.push_back(image->sprite.name);
    }
    // The images come in the order of the template's children, and the two that name "ui/icon"
    // both get it.
    EXPECT_THAT(sprites, ElementsAre("ui/other", "ui/icon", "ui/icon"));
}

}  // namespace
}  // namespace Engine
