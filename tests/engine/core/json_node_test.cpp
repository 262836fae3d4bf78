/*
 * Checks how JsonNode reads a parsed document: the key path it builds while descending, the errors
 * that carry this path, and the range and rounding rules of its number getters. The fixture's
 * tests share one small scene, while the number tests parse values of their own.
 */
#include "engine/core/json_node.h"

#include "engine/core/errors.h"
#include "engine/core/json.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
namespace {

// The two objects differ on purpose of the tests: the first has no "behaviours", and the second
// holds a string under "speed", where a number is asked for.
const char* const SceneText = R"({
  "name": "Level 1",
  "objects": [
    {"name": "Road", "children": []},
    {"name": "House", "behaviours": [{"type": "HouseSerialized", "speed": "fast", "layer": 3}]}
  ]
})";

class JsonNodeTest : public testing::Test {
  protected:
    // Must stay above root_, because members are initialised in the order of declaration and root_
    // is built from this one.
    JsonValue document_ = Json::Parse(SceneText, "level1.json");
    JsonNode root_{document_, "level1.json"};
};

TEST_F(JsonNodeTest, NodesCarryTheKeyPathFromTheRoot) {
    // Descending builds the path step by step: a key adds its name, after a dot unless it comes
    // first, and an index adds brackets.
    const JsonNode behaviour = root_["objects"].At(1)["behaviours"].At(0);
    EXPECT_EQ(root_.path(), "");
    EXPECT_EQ(behaviour.path(), "objects[1].behaviours[0]");
    EXPECT_EQ(behaviour["layer"].path(), "objects[1].behaviours[0].layer");
    EXPECT_EQ(behaviour["layer"].GetInt(), 3);
    EXPECT_EQ(behaviour["type"].GetString(), "HouseSerialized");
    EXPECT_EQ(behaviour.source(), "level1.json");
    EXPECT_EQ(root_["objects"].Size(), 2u);

    try {
        (void)behaviour["speed"].GetFloat();
        FAIL() << "no error";
    } catch (const JsonError& error) {
        // The whole message is compared: source, key path, then the reason with the offending
        // value.
        EXPECT_EQ(std::string(error.what()),
                  R"(level1.json: objects[1].behaviours[0].speed: expected a number, got "fast")");
    }
}

TEST_F(JsonNodeTest, MissingMembersAndIndicesAreErrorsAtTheParent) {
    const JsonNode road = root_["objects"].At(0);
    struct Case {
        const char* name;
        std::function<void()> access;
        const char* keyPath;
        const char* reason;
    };
    // The error stands at the node that was asked, since the missing child has no place in the
    // document; index 2 of "objects" is thus reported at "objects".
    const std::vector<Case> cases = {
        {"missing member", [&] { (void)road["behaviours"]; }, "objects[0]", R"(missing member "behaviours")"},
        {"index past the end", [&] { (void)root_["objects"].At(2); }, "objects",
         "index 2 is past the end of an array of 2"},
        {"member of an array", [&] { (void)root_["objects"]["name"]; }, "objects",
         "expected an object, got an array"},
        {"element of a string", [&] { (void)root_["name"].At(0); }, "name",
         R"(expected an array, got "Level 1")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.access();
            ADD_FAILURE() << "no error";
        } catch (const JsonError& error) {
            EXPECT_EQ(error.keyPath, c.keyPath);
            EXPECT_EQ(error.reason, c.reason);
        }
    }
    // Find answers with an empty optional for the very member on which operator[] throws.
    EXPECT_FALSE(road.Find("behaviours").has_value());
    EXPECT_TRUE(road.Has("children"));
    // Asking a string for a member is false here, not an error.
    EXPECT_FALSE(root_["name"].Has("children"));
}

TEST_F(JsonNodeTest, ForEachMemberVisitsMembersInFileOrderWithTheirPaths) {
    std::vector<std::pair<std::string, std::string>> seen;
    root_["objects"].At(1).ForEachMember(
        [&](const std::string& key, const JsonNode& value) { seen.emplace_back(key, value.path()); });
    // "name" comes before "behaviours" as in the text; sorting by key would swap them.
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{
                        {"name", "objects[1].name"}, {"behaviours", "objects[1].behaviours"}}));
}

TEST(JsonNode, IntegerGettersCheckTheirRange) {
    struct Case {
        const char* text;
        bool fitsInt;
        bool fitsLong;
    };
    // Pairs the limits of 32 and 64 bits with neighbours just outside: 2147483647 fits an int, and
    // 2147483648 needs a long.
    const std::array<Case, 7> cases = {{
        {"2147483647", true, true},
        {"-2147483648", true, true},
        {"2147483648", false, true},
        {"-2147483649", false, true},
        {"9223372036854775807", false, true},
        {"-9223372036854775808", false, true},
        {"9223372036854775808", false, false},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const JsonValue value = Json::Parse(c.text, "number");
        const JsonNode node(value, "number");
        if (c.fitsInt) {
            // Comparing digits shows a loss of precision: passed through a double,
            // 9223372036854775807 would become 9223372036854775808.
            EXPECT_EQ(std::to_string(node.GetInt()), c.text);
        } else {
            EXPECT_THROW((void)node.GetInt(), JsonError);
        }
        if (c.fitsLong) {
            EXPECT_EQ(std::to_string(node.GetLong()), c.text);
        } else {
            EXPECT_THROW((void)node.GetLong(), JsonError);
        }
    }
}

TEST(JsonNode, NumberGettersAcceptIntegersAndRoundToFloat) {
    const JsonValue value = Json::Parse(R"([3, 0.1, 16777217, -1e-50])", "numbers");
    const JsonNode node(value, "numbers");
    EXPECT_EQ(node.At(0).GetFloat(), 3.0f);
    EXPECT_EQ(node.At(0).GetDouble(), 3.0);
    EXPECT_EQ(node.At(1).GetFloat(), 0.1f);
    EXPECT_EQ(node.At(1).GetDouble(), 0.1);
    // 16777217 is 2^24 + 1, which a float cannot hold; it lies halfway between two floats and
    // rounds to the even one.
    EXPECT_EQ(node.At(2).GetFloat(), 16777216.0f);
    // Too small for a float, so it becomes zero without an error. The comparison does not check
    // the sign, as -0.0f equals 0.0f.
    EXPECT_EQ(node.At(3).GetFloat(), -0.0f);
}

}  // namespace
}  // namespace Engine
