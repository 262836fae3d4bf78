/*
 * Checks how reflected C++ members are filled from JSON asset files, and what is logged when a
 * value does not fit. Resource classes list their members with ZELTO_REFLECT, and Resources::Load
 * reads a file into them by those names. One test reads a fixture file with every kind, one writes
 * values with the JSON helpers and reads them back, and one feeds in bad files and compares the
 * full error. The assets root must be in place before each Load.
 */
#include "engine/core/field_kind.h"

#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/assets/type_registry.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/engine/scene/probe.h"
#include "tests/engine/scene/temp_assets.h"

#include <boost/describe/enum.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
namespace {

using ::testing::ElementsAre;

// Described to Boost, so files give its values by name, and an error can list the names. Plain
// below is left undescribed and is read as an integer: "One" is refused for it.
enum class Mode : std::uint8_t { Walk, Ride, Fly };
BOOST_DESCRIBE_ENUM(Mode, Walk, Ride, Fly)
enum class Plain : std::int32_t { Zero, One, Two };

struct Inner {
    // A default that is not empty, so a test can tell an absent name from one read as an empty
    // string.
    std::string name = "default";
    std::vector<Vector2> path;
    ZELTO_REFLECT(Inner, (), (name, path))
};

/// Every built-in field kind, read as a data resource.
class Kinds final : public Resource {
  public:
    // Ends up in load errors, as in "(read as a record of every field kind)".
    static constexpr std::string_view ResourceLabel = "a record of every field kind";
    bool flag = false;
    std::int32_t count = 0;
    std::uint8_t small = 0;
    std::int64_t big = 0;
    float ratio = 0.0f;
    double precise = 0.0;
    std::string text;
    Mode mode = Mode::Walk;
    Plain plain = Plain::Zero;
    Vector2 v2;
    Vector3 v3;
    Vector4 v4;
    Quaternion turn = Quaternion::identity;
    Color tint;
    Color opaque;
    std::vector<int> numbers;
    // std::vector<bool> hands out proxy objects instead of references to bool, so code that fills
    // elements through a reference does not work for it. It needs a check of its own.
    std::vector<bool> flags;
    std::vector<std::vector<float>> grid;
    Inner inner;
    std::vector<Inner> inners;
    Ref<Template> popup;
    std::vector<Ref<Template>> templates;
    // Stays null in data resources: an object reference is accepted in scene and template files
    // only, and the error test checks the refusal.
    Ref<SceneObject> where;
    // Stands for a member the file does not mention; it must still be 7 after loading.
    int untouched = 7;
    ZELTO_REFLECT(Kinds, (),
                  (flag, count, small, big, ratio, precise, text, mode, plain, v2, v3, v4, turn, tint, opaque,
                   numbers, flags, grid, inner, inners, popup, templates, where, untouched))
};

/// The value kinds of Kinds, as one record the JSON helpers write.
struct Values {
    bool flag = false;
    std::uint8_t small = 0;
    Mode mode = Mode::Walk;
    Plain plain = Plain::Zero;
    Vector2 v2;
    Vector3 v3;
    Vector4 v4;
    Quaternion turn = Quaternion::identity;
    Color tint;
    std::vector<std::vector<float>> grid;
    std::vector<Inner> inners;
    ZELTO_REFLECT(Values, (), (flag, small, mode, plain, v2, v3, v4, turn, tint, grid, inners))
};

class ValuesResource final : public Resource {
  public:
    static constexpr std::string_view ResourceLabel = "a record of values";
    // Values is a plain record and cannot be loaded by itself. This member makes it the "values"
    // entry of the file's top-level object.
    Values values;
    ZELTO_REFLECT(ValuesResource, (), (values))
};

class FieldKindTest : public ::testing::Test {
  protected:
    // Runs anew for each test, before its body, so the probe types are registered by the time
    // anything is loaded.
    FieldKindTest() { TypeRegistry::Install(&Testing::RegisterProbeTypes); }
};

TEST_F(FieldKindTest, ReadsEveryBuiltInKind) {
    Resources::SetRoot(Testing::FixtureAssets());
    const Ref<Kinds> kinds = Resources::Load<Kinds>("data/kinds");

    ASSERT_TRUE(kinds);
    EXPECT_TRUE(kinds->flag);
    EXPECT_EQ(kinds->count, -12);
    EXPECT_EQ(kinds->small, 255);
    // This is 2^53 + 1, which a double cannot hold. It would come out as 9007199254740992 if the
    // reader went through floating point.
    EXPECT_EQ(kinds->big, 9007199254740993);
    EXPECT_EQ(kinds->ratio, 0.25f);
    // Compared as a double: a detour through float would give about 0.1000000015 and fail.
    EXPECT_EQ(kinds->precise, 0.1);
    EXPECT_EQ(kinds->text, "hello");
    EXPECT_EQ(kinds->mode, Mode::Fly);
    EXPECT_EQ(kinds->plain, Plain::Two);
    EXPECT_EQ(kinds->v2, Vector2(1, 2));
    EXPECT_EQ(kinds->v3, Vector3(1, 2, 3));
    EXPECT_EQ(kinds->v4, Vector4(1, 2, 3, 4));
    EXPECT_EQ(kinds->turn, Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(kinds->tint, Color(1, 0.5f, 0, 0.25f));
    EXPECT_EQ(kinds->opaque, Color(0, 0, 1, 1));
    EXPECT_THAT(kinds->numbers, ElementsAre(1, 2, 3));
    EXPECT_THAT(kinds->flags, ElementsAre(true, false, true));
    EXPECT_THAT(kinds->grid, ElementsAre(ElementsAre(1.0f, 2.0f), ElementsAre(), ElementsAre(3.0f)));
    EXPECT_EQ(kinds->inner.name, "in");
    EXPECT_THAT(kinds->inner.path, ElementsAre(Vector2(0, 1), Vector2(2, 3)));
    // Absent members keep the record's own defaults.
    ASSERT_EQ(kinds->inners.size(), 2u);
    EXPECT_EQ(kinds->inners[0].name, "a");
    EXPECT_EQ(kinds->inners[1].name, "default");
    EXPECT_THAT(kinds->inners[1].path, ElementsAre(Vector2(5, 5)));
    const Ref<Template> newspaper = Resources::Load<Template>("templates/newspaper");
    EXPECT_TRUE(kinds->popup == newspaper);
    // A null entry keeps its place in the list as an empty Ref instead of being dropped.
    EXPECT_THAT(kinds->templates, ElementsAre(newspaper, Ref<Template>()));
    EXPECT_FALSE(kinds->where);
    EXPECT_EQ(kinds->untouched, 7);
}

TEST_F(FieldKindTest, AssetFilesReadWhatTheJsonHelpersWrite) {
    Values values;
    values.flag = true;
    values.small = 200;
    values.mode = Mode::Ride;
    values.plain = Plain::One;
    values.v2 = {1.5f, -2.0f};
    values.v3 = {0.0f, 0.25f, 1e-3f};
    values.v4 = {1.0f, 2.0f, 3.0f, 4.0f};
    values.turn = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    values.tint = {0.1f, 0.2f, 0.3f, 0.4f};
    // The empty inner list must come back as an empty row, not vanish.
    values.grid = {{1.0f}, {}};
    values.inners = {Inner{"a", {Vector2(1, 2)}}};
    const Testing::TempAssets assets;
    // The helper writes the record alone, so it is wrapped in an object whose key is the member
    // name of ValuesResource.
    assets.Write("data/values", R"({"values":)" + Json::ToJson(values) + "}");

    const Ref<ValuesResource> read = Resources::Load<ValuesResource>("data/values");

    ASSERT_TRUE(read);
    // Comparing the text covers every reflected member of Values at once, nested ones included.
    EXPECT_EQ(Json::ToJson(read->values), Json::ToJson(values));
    // Equal text only shows that both print alike, so the rotations themselves are compared too,
    // with room for float rounding.
    EXPECT_NEAR(Quaternion::Angle(read->values.turn, values.turn), 0.0f, 1e-3f);
}

TEST_F(FieldKindTest, AValueThatDoesNotFitNamesItsField) {
    struct Case {
        const char* text;
        const char* error;
    };
    // An error starts with the path to the value, with an index for list elements: in [1, "x"] the
    // second element is at fault, so the path is v2[1]. Paths go on into nested records, as in
    // inners[0].nmae. The last case has no path because the file as a whole is of the wrong kind.
    const Case cases[] = {
        {R"({"count": 1.5})", "count: expected an integer, got 1.5"},
        {R"({"count": 3000000000})", "count: 3000000000 is out of range (-2147483648 to 2147483647)"},
        {R"({"small": 256})", "small: 256 is out of range (0 to 255)"},
        {R"({"text": null})", "text: expected a string, got null"},
        {R"({"mode": "Swim"})", "mode: \"Swim\" is not one of Walk, Ride, Fly"},
        {R"({"plain": "One"})", "plain: expected an integer, got \"One\""},
        {R"({"v3": [1, 2]})", "v3: expected an array of 3 numbers, got an array of 2"},
        {R"({"tint": [1]})", "tint: expected an array of 3 or 4 numbers, got an array of 1"},
        {R"({"v2": [1, "x"]})", "v2[1]: expected a number, got \"x\""},
        {R"({"flags": [true, 1]})", "flags[1]: expected a boolean, got 1"},
        {R"({"inners": [{"nmae": "a"}]})", "inners[0].nmae: unknown field"},
        {R"({"colour": 1})", "colour: unknown field"},
        {R"({"popup": "templates/nothing"})", "popup: no resource \"templates/nothing\""},
        {R"({"popup": "templates/dangling"})", "popup: no resource \"templates/dangling\""},
        {R"({"popup": "data/list"})", "popup: resource \"data/list\" is a level list, not a template"},
        {R"({"popup": "../list"})", R"(popup: refused resource name "../list": ".." leaves the assets root)"},
        {R"({"where": {"object": "A"}})", "where: object references belong in scene and template files"},
        {R"([1])", "expected an object, got an array"},
    };
    const Testing::TempAssets assets;
    assets.Write("data/list", R"({"levels": []})");
    // Loads the list under its proper type first, so the case that names it as a popup meets a
    // valid resource of another type, not a missing one.
    ASSERT_TRUE(Resources::Load<Testing::LevelList>("data/list"));
    // A link whose target is gone is no file.
    const std::filesystem::path templates = Resources::root() / "templates";
    // create_symlink does not make parent folders, so the folder has to exist first.
    std::filesystem::create_directories(templates);
    // The target is never created. The link can still be made, and a reference to it must report
    // the same error as a name with no file at all.
    std::filesystem::create_symlink(templates / "gone.json", templates / "dangling.json");
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Every case gets its own file, data/bad_0, data/bad_1 and so on, so no load can be
        // answered by an earlier case.
        const std::string name = "data/bad_" + std::to_string(index++);
        assets.Write(name, c.text);
        // Made anew in each round, after the file is written, so it holds the messages of this one
        // load.
        const LogCapture log;

        EXPECT_FALSE(Resources::Load<Kinds>(name));

        // For the first case the whole message is: Resources: cannot load "data/bad_0":
        // assets/data/bad_0.json: count: expected an integer, got 1.5 (read as a record of every
        // field kind). ElementsAre demands exactly one such error, so a bad value must not be
        // reported twice.
        std::string message = "Resources: cannot load \"" + name + "\": ";
        message += "assets/" + name + ".json: " + c.error + " (read as a record of every field kind)";
        EXPECT_THAT(log.Messages(LogLevel::Error), ElementsAre(message));
    }
}

}  // namespace
}  // namespace Engine
