/*
 * Checks the engine's JSON layer in both directions: records listed with ZELTO_REFLECT are turned
 * into text and read back, and raw text is parsed into JsonValue documents. Filled() gives a known
 * record for the write, round-trip and overwrite tests, and doubles as the expected value when a
 * failed read must leave its target alone. The failure tests share one shape: a call that returns
 * is recorded as a failure, while a JsonError is compared by its source, key path, position or
 * reason. Parse is also held against nlohmann's own JsonValue::parse, in the document it builds,
 * the number kinds it picks and the errors it reports.
 */
#include "engine/core/json.h"

#include "engine/core/errors.h"
#include "engine/core/files.h"

#include <boost/describe/enum.hpp>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
namespace {

// Being described to Boost is what lets a value be written by name: Mode::Fast becomes "Fast".
// Small below has no description, so Small::A is written as its number, 1.
enum class Mode : std::int32_t { Off, Slow, Fast };
BOOST_DESCRIBE_ENUM(Mode, Off, Slow, Fast)

enum class Small : std::int8_t { A = 1 };

// The nested record of the tests. Its defaulted equality compares both fields, so a single unread
// member fails a whole-record comparison.
struct Item {
    std::int32_t count = 0;
    std::string name;
    ZELTO_REFLECT(Item, (), (count, name))
    friend bool operator==(const Item&, const Item&) = default;
};

// The base of Settings. Its field comes first in the written text, ahead of the fields Settings
// lists itself.
struct Toggle {
    bool enabled = false;
    ZELTO_REFLECT(Toggle, (), (enabled))
    friend bool operator==(const Toggle&, const Toggle&) = default;
};

// Holds one field of each kind the tests exercise, plus the inherited one. The order in the
// ZELTO_REFLECT list is the order of the written members, so moving a name there changes the text
// expected from ToJson. Equality covers the Toggle base as well as the fields declared here.
struct Settings : Toggle {
    std::int32_t level = 0;
    std::int64_t big = 0;
    float speed = 0.0f;
    double precise = 0.0;
    std::string title;
    Mode mode = Mode::Off;
    // The default is 1 because Small names no value for zero.
    Small small = Small::A;
    std::vector<std::int32_t> ints;
    std::vector<bool> flags;
    std::vector<float> floats;
    Item item;
    std::vector<Item> items;
    Vector2 point;
    Vector3 position;
    ZELTO_REFLECT(Settings, (Toggle),
                  (level, big, speed, precise, title, mode, small, ints, flags, floats, item, items, point,
                   position))
    friend bool operator==(const Settings&, const Settings&) = default;
};

/// The save file's shape: parallel key and value lists, lists of lists through a one-field holder.
struct IntList {
    std::vector<std::int32_t> list;
    ZELTO_REFLECT(IntList, (), (list))
};
struct StringList {
    std::vector<std::string> list;
    ZELTO_REFLECT(StringList, (), (list))
};
struct FloatList {
    std::vector<float> list;
    ZELTO_REFLECT(FloatList, (), (list))
};
// Every field is a list, so a default-constructed record writes nothing but names and empty
// brackets. That makes the length of its text depend on the names alone.
struct SaveShape {
    std::vector<std::int32_t> intValues;
    std::vector<std::string> intKeys;
    std::vector<bool> boolValues;
    std::vector<std::string> boolKeys;
    std::vector<std::int64_t> longValues;
    std::vector<std::string> longKeys;
    std::vector<std::string> stringValues;
    std::vector<std::string> stringKeys;
    std::vector<float> floatValues;
    std::vector<std::string> floatKeys;
    std::vector<IntList> intListValues;
    std::vector<std::string> intListKeys;
    std::vector<StringList> stringListValues;
    std::vector<std::string> stringListKeys;
    std::vector<FloatList> floatListValues;
    std::vector<std::string> floatListKeys;
    ZELTO_REFLECT(SaveShape, (),
                  (intValues, intKeys, boolValues, boolKeys, longValues, longKeys, stringValues, stringKeys,
                   floatValues, floatKeys, intListValues, intListKeys, stringListValues, stringListKeys,
                   floatListValues, floatListKeys))
};

// Builds the same record on each call, so a test can change one copy and compare it with a fresh
// one. The fields floats and small are left at their defaults.
Settings Filled() {
    Settings s;
    s.enabled = true;
    s.level = -7;
    s.big = 9007199254740993;  // 2^53 + 1: lost if it went through a double
    s.speed = 0.1f;
    s.precise = 0.1;
    // Covers three cases of text: quotes and a newline, which need escapes in JSON, and a two-byte
    // UTF-8 character, which is written as it stands.
    s.title = "a \"q\"\n\xC3\xA9";
    s.mode = Mode::Fast;
    s.ints = {1, 2};
    s.flags = {true, false};
    s.item = {3, "n"};
    s.items = {{1, ""}, {2, "b"}};
    s.point = {1.5f, -2.0f};
    s.position = {0.0f, 0.25f, 1e-3f};
    return s;
}

TEST(Json, ToJsonWritesTheFieldsInListOrderCompactly) {
    // Pins the exact bytes: no spaces, the base's member first, whole floats with a ".0" so that
    // -2.0f stays a real number, and vectors as plain arrays. The float 0.1f appears as 0.1 and
    // not with the extra digits it would show after widening to double.
    EXPECT_EQ(
        Json::ToJson(Filled()),
        R"({"enabled":true,"level":-7,"big":9007199254740993,"speed":0.1,"precise":0.1,)"
        R"("title":"a \"q\"\n)"
        "\xC3\xA9"
        R"(","mode":"Fast","small":1,"ints":[1,2],"flags":[true,false],"floats":[],"item":{"count":3,"name":"n"},)"
        R"("items":[{"count":1,"name":""},{"count":2,"name":"b"}],"point":[1.5,-2.0],)"
        R"("position":[0.0,0.25,0.001]})");
}

TEST(Json, RecordsRoundTripThroughTheirText) {
    const Settings original = Filled();
    // Starts from defaults, so a value that differs from its default in the original can only have
    // come from the text.
    Settings read;
    Json::FromJsonOverwrite(Json::ToJson(original), read);
    EXPECT_EQ(read, original) << Json::ToJson(read);
}

TEST(Json, EmptySaveShapedRecordIsTheExpectedCompactText) {
    const std::string text = Json::ToJson(SaveShape{});
    // The 16 names add up to 176 characters. Each brings two quotes, a colon and two brackets
    // (80), with 15 commas between members and 2 outer braces: 176 + 80 + 15 + 2 = 273. Renaming,
    // adding or removing a field changes this number.
    EXPECT_EQ(text.size(), 273u) << text;
    EXPECT_TRUE(text.starts_with(R"({"intValues":[],"intKeys":[],"boolValues":[],)")) << text;

    SaveShape shape;
    shape.intListKeys = {"k"};
    // The inner braces fill the holder's one field, so each element is written as an object with a
    // "list" member and not as a bare array. No keys are set for the float lists below, since
    // writing does not require the paired lists to match in length.
    shape.intListValues = {IntList{{4, -5}}};
    shape.floatListValues = {FloatList{{0.5f}}};
    const std::string lists = Json::ToJson(shape);
    EXPECT_NE(lists.find(R"("intListValues":[{"list":[4,-5]}],"intListKeys":["k"])"), std::string::npos)
        << lists;
    EXPECT_NE(lists.find(R"("floatListValues":[{"list":[0.5]}])"), std::string::npos) << lists;
}

TEST(Json, IntegersAndDoublesKeepTheirExtremes) {
    Settings original;
    original.level = std::numeric_limits<std::int32_t>::min();
    original.big = std::numeric_limits<std::int64_t>::min();
    // The smallest positive double, a subnormal: any loss of digits on the way would turn it into
    // zero or another value.
    original.precise = std::numeric_limits<double>::denorm_min();
    Settings read;
    Json::FromJsonOverwrite(Json::ToJson(original), read);
    EXPECT_EQ(read.level, original.level);
    EXPECT_EQ(read.big, original.big);
    EXPECT_EQ(read.precise, original.precise);

    original.big = std::numeric_limits<std::int64_t>::max();
    // The lowest finite double. The second read goes into the same record, so the minimums from
    // the first pass must be replaced.
    original.precise = -1.7976931348623157e308;
    Json::FromJsonOverwrite(Json::ToJson(original), read);
    EXPECT_EQ(read.big, original.big);
    EXPECT_EQ(read.precise, original.precise);
}

TEST(Json, OverwriteChangesOnlyTheFieldsTheTextHolds) {
    Settings settings = Filled();
    // Each member shows a different rule. The nested item is merged, so its count stays 3 while
    // its name changes; an empty array clears ints; the integer 4 is accepted for a float
    // component; a member the record does not have is passed over.
    Json::FromJsonOverwrite(R"({"level":5,"item":{"name":"z"},"ints":[],"point":[1.5,4],"unknown":[1]})",
                            settings);
    Settings expected = Filled();
    expected.level = 5;
    expected.item.name = "z";
    expected.ints.clear();
    expected.point.y = 4.0f;
    EXPECT_EQ(settings, expected) << Json::ToJson(settings);

    // Listed records start from their defaults; the old elements are gone.
    Json::FromJsonOverwrite(R"({"items":[{"name":"only"}]})", settings);
    // The count is 0 and not 1: the first element of Filled() had count 1, and merging into it
    // would have kept that.
    EXPECT_EQ(settings.items, (std::vector<Item>{{0, "only"}}));

    // Text that is empty or only whitespace counts as no members at all. It is no syntax error
    // here, and the record keeps its values.
    for (const char* blank : {"", "  \n\t"}) {
        SCOPED_TRACE(testing::PrintToString(blank));
        Settings untouched = Filled();
        Json::FromJsonOverwrite(blank, untouched);
        EXPECT_EQ(untouched, Filled());
    }
}

TEST(Json, AValueOfTheWrongKindNamesTheFieldAndLeavesTheRecord) {
    struct Case {
        const char* text;
        const char* keyPath;
        const char* reason;
    };
    // Key paths join member names with dots and put zero-based indices in brackets, so the second
    // item's count is items[1].count; a fault in the outermost value has an empty path. The range
    // cases sit just outside their types: 3000000000 is above 2147483647, 300 does not fit the 8
    // bits under Small, and 1e39 is above the largest float, about 3.4e38.
    const std::array<Case, 15> cases = {{
        {R"({"level":"5"})", "level", R"(expected an integer, got "5")"},
        {R"({"level":1.5})", "level", "expected an integer, got 1.5"},
        {R"({"level":3000000000})", "level", "3000000000 is out of range (-2147483648 to 2147483647)"},
        {R"({"big":18446744073709551615})", "big", "out of range for a 64-bit integer"},
        {R"({"enabled":1})", "enabled", "expected a boolean, got 1"},
        {R"({"speed":true})", "speed", "expected a number, got true"},
        {R"({"speed":1e39})", "speed", "out of range for a 32-bit float"},
        {R"({"title":null})", "title", "expected a string, got null"},
        {R"({"mode":7})", "mode", "7 is not a value of this enum"},
        {R"({"small":300})", "small", "300 is out of range for this enum"},
        {R"({"ints":{}})", "ints", "expected an array, got an object"},
        {R"({"item":[]})", "item", "expected an object, got an array"},
        {R"({"items":[{"count":1},{"count":"x"}]})", "items[1].count", "expected an integer"},
        {R"({"point":[1,"a"]})", "point[1]", "expected a number"},
        {R"([1,2])", "", "expected an object, got an array"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The text is then rebuilt with a valid member in front: skipping the first brace turns
        // {"level":"5"} into {"precise":99.5,"level":"5"}. Filled() has 0.1 in precise, so a read
        // that stored members as it went would be caught. A case that is no object is passed
        // unchanged.
        Settings settings = Filled();
        // A good member before the bad one must not stick either.
        const std::string text =
            c.text[0] == '{' ? std::string(R"({"precise":99.5,)") + (c.text + 1) : std::string(c.text);
        try {
            Json::FromJsonOverwrite(text, settings, "settings.json");
            ADD_FAILURE() << "no error";
        } catch (const JsonError& error) {
            EXPECT_EQ(error.source, "settings.json");
            EXPECT_EQ(error.keyPath, c.keyPath);
            // A search and not an equality, as several cases give only the telling part of the
            // reason.
            EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
            EXPECT_EQ(std::string(error.what()).find("settings.json: "), 0u) << error.what();
        }
        // Reached after the error was caught: a read either applies the whole text or none of it.
        EXPECT_EQ(settings, Filled());
    }
}

TEST(Json, SyntaxErrorsNameTheSourceLineAndColumn) {
    struct Case {
        const char* text;
        int line;
        int column;
    };
    const std::array<Case, 4> cases = {{
        {"{\n  \"a\": ,\n}", 2, 8},
        {"{\"a\":1", 1, 7},
        {"[1,2]x", 1, 6},
        {"\n\n  tru", 3, 6},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            (void)Json::Parse(c.text, "level1.json");
            ADD_FAILURE() << "no error";
        } catch (const JsonError& error) {
            EXPECT_EQ(error.source, "level1.json");
            EXPECT_EQ(error.line, c.line);
            EXPECT_EQ(error.column, c.column);
            const std::string prefix =
                "level1.json:" + std::to_string(c.line) + ":" + std::to_string(c.column) + ": ";
            EXPECT_EQ(std::string(error.what()).find(prefix), 0u) << error.what();
            // The reason must be the bare explanation: nlohmann's bracketed exception tag is taken
            // off before the message reaches the caller.
            EXPECT_EQ(error.reason.find("[json.exception"), std::string::npos) << error.reason;
        }
    }

    Settings settings = Filled();
    // The level is complete before the text breaks off, yet it must not be stored, so parsing has
    // to finish before the record is touched.
    EXPECT_THROW(Json::FromJsonOverwrite(R"({"level":1,)", settings), JsonError);
    EXPECT_EQ(settings, Filled());
    try {
        (void)Json::Parse(R"({"a":1e400})", "big.json");
        ADD_FAILURE() << "no error";
    } catch (const JsonError& error) {
        // This message goes straight from the source to the reason, with no line or column between
        // them, unlike the syntax errors above. The number is refused because 1e400 is beyond the
        // largest double, about 1.8e308.
        EXPECT_EQ(std::string(error.what()), "big.json: number overflow parsing '1e400'");
    }
}

/// An object of `count` members "m0", "m1", ..., then `more`.
std::string WideObject(int count, const std::string& more) {
    // Every numbered member ends in a comma, so `more` must hold at least one member and bring no
    // comma of its own. A count of 2 with "x":1 gives {"m0":0,"m1":1,"x":1}.
    std::string text = "{";
    for (int i = 0; i < count; ++i) {
        text.append("\"m").append(std::to_string(i)).append("\":").append(std::to_string(i)).append(",");
    }
    return text + more + "}";
}

TEST(Json, AMemberNamedTwiceInOneObjectIsAnErrorNamingIt) {
    struct Case {
        // Owns its text because some cases are built by WideObject; a pointer into that temporary
        // string would dangle.
        std::string text;
        const char* keyPath;
    };
    // The parser alone keeps the last value: a field of 500 overwritten by 60 would load silently.
    const std::array<Case, 10> cases = {{
        {R"({"fieldOfView":500,"fieldOfView":60})", "fieldOfView"},
        {R"({"a":{"b":1,"c":2,"b":3}})", "a.b"},
        {R"({"objects":[{"name":"x"},{"name":"y","components":[1,{"t":1,"t":1}]}]})",
         "objects[1].components[1].t"},
        {R"([[1,[2]],{"k":[],"k":{}}])", "[1].k"},
        {R"({"":1,"":2})", ""},
        // Escapes spell the same name.
        {R"({"speed":1,"sp\u0065ed":2})", "speed"},
        // The path goes on from where a closed object left it.
        {R"({"a":{"b":{"c":1}},"d":[{"e":[]},{"f":1,"f":2}]})", "d[1].f"},
        // Wide objects: names looked up rather than compared in turn, a repeat of the first or the
        // last, and one at the first member looked up.
        {WideObject(40, R"("m0":0)"), "m0"},
        {WideObject(40, R"("m39":0)"), "m39"},
        {R"({"a":[)" + WideObject(8, R"("m7":0)") + "]}", "a[0].m7"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            (void)Json::Parse(c.text, "level1.json");
            ADD_FAILURE() << "no error";
        } catch (const JsonError& error) {
            EXPECT_EQ(error.source, "level1.json");
            EXPECT_EQ(error.keyPath, c.keyPath);
            EXPECT_EQ(error.reason, "duplicate member");
        }
    }
    // The same name in different objects, and values that repeat, are no duplicates.
    const JsonValue fine =
        Json::Parse(R"({"a":{"x":1},"b":{"x":1},"c":[{"x":1},{"x":1}],"d":"x"})", "fine.json");
    // Reading a value back shows that the document was built, not merely that nothing was thrown.
    EXPECT_EQ(fine["c"][1]["x"], 1);
    Settings settings = Filled();
    // Reading into a record applies the same check, and applies it before any field is set:
    // neither 1 nor 2 reaches level.
    EXPECT_THROW(Json::FromJsonOverwrite(R"({"level":1,"level":2})", settings), JsonError);
    EXPECT_EQ(settings, Filled());
}

TEST(Json, WritingRefusesNonFiniteNumbersAndBrokenText) {
    struct Case {
        const char* name = nullptr;
        Settings settings;
        const char* keyPath = nullptr;
    };
    // Each record below has exactly one number that JSON cannot express, so the key path in the
    // error can only mean that one.
    Settings nanSpeed;
    nanSpeed.speed = std::numeric_limits<float>::quiet_NaN();
    Settings infiniteListed;
    infiniteListed.floats = {1.0f, -std::numeric_limits<float>::infinity()};
    Settings infiniteDouble;
    infiniteDouble.precise = std::numeric_limits<double>::infinity();
    Settings nanComponent;
    // Vectors are written as arrays, so the path names the component by index: z is position[2].
    nanComponent.position.z = std::numeric_limits<float>::quiet_NaN();
    const std::array<Case, 4> cases = {{
        {"NaN field", nanSpeed, "speed"},
        {"infinite element", infiniteListed, "floats[1]"},
        {"infinite double", infiniteDouble, "precise"},
        {"NaN vector component", nanComponent, "position[2]"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)Json::ToJson(c.settings);
            ADD_FAILURE() << "no error";
        } catch (const JsonError& error) {
            EXPECT_EQ(error.keyPath, c.keyPath);
        }
    }

    Settings brokenText;
    // The byte 0xFF never occurs in valid UTF-8, so this title has no JSON form.
    brokenText.title = "\xFF";
    EXPECT_THROW((void)Json::ToJson(brokenText), JsonError);
}

/// `depth` arrays, one inside the other.
std::string Nested(std::size_t depth) {
    // Nested(2) is [[]].
    return std::string(depth, '[') + std::string(depth, ']');
}

/// `depth` objects, each the member "a" of the one around it, all closed but the outermost.
std::string NestedObjects(std::size_t depth) {
    // The depth must be at least 1, since depth - 1 is unsigned and would wrap at zero.
    // NestedObjects(2) gives {"a":{"a":1} with the outermost brace left open, so the caller can
    // add further members and must then close it.
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) {
        text.append("{\"a\":");
    }
    return text.append("1").append(depth - 1, '}');
}

TEST(Json, NestingDeeperThanTheBoundIsAnErrorWhateverFollowsIt) {
    // The bound itself is still allowed: exactly MostNesting levels parse, and to the same
    // document as the plain parse. One more level is the first case refused below.
    const JsonValue deepest = Json::Parse(Nested(Json::MostNesting), "deep.json");
    EXPECT_EQ(deepest, JsonValue::parse(Nested(Json::MostNesting)));
    const std::string refused =
        "deep.json: arrays and objects nest deeper than " + std::to_string(Json::MostNesting) + " levels";
    // Hundreds of thousands of levels in an object that goes on: its members are copied as it grows,
    // which ran out of stack.
    const std::array<std::string, 4> texts = {
        Nested(Json::MostNesting + 1),
        "{\"a\":" + Nested(Json::MostNesting + 1) + "}",
        "{\"a\":" + Nested(400'000) + ",\"b\":1,\"c\":2}",
        NestedObjects(400'000) + ",\"b\":1}",
    };
    for (const std::string& text : texts) {
        // Only the start of the text goes into the trace; the longest cases run to hundreds of
        // thousands of brackets.
        SCOPED_TRACE(text.substr(0, 20));
        try {
            (void)Json::Parse(text, "deep.json");
            ADD_FAILURE() << "no error";
        } catch (const JsonError& error) {
            // The whole message is compared, so it must be the same at any depth and carry no
            // position.
            EXPECT_EQ(std::string(error.what()), refused);
        }
    }
}

TEST(Json, ParseBuildsTheDocumentThePlainParseBuilds) {
    // Every kind of value, in long arrays, wide and narrow objects and deep nesting; no name repeats.
    std::string text = R"({"numbers":[0,-1,18446744073709551615,-9223372036854775808,1.5e300,-0.0],)"
                       R"("texts":["","\u00e9\n\"",null,true,false],"nested":[[[[{"a":[{}]}]]]],"keys":[)";
    // The first element goes without a comma in front, which keeps the array valid for any number
    // of elements.
    for (int i = 0; i < 300; ++i) {
        text.append(i == 0 ? "" : ",").append(R"({"time":)").append(std::to_string(i));
        text.append(R"(,"value":[1,2,3],"interpolation":"Step"})");
    }
    // The closing member's names are out of alphabetical order, z before a, so sorting them
    // anywhere would show in the dumps compared below.
    text.append("],\"wide\":").append(WideObject(300, R"("last":{"z":1,"a":2})")).append("}");
    const JsonValue parsed = Json::Parse(text, "shapes.json");
    const JsonValue plain = JsonValue::parse(text);
    EXPECT_EQ(parsed, plain);
    EXPECT_EQ(parsed.dump(), plain.dump()) << "member order";
}

TEST(Json, NumbersAreTheValuesAndKindsThePlainParseGives) {
    // The edges of each kind: signed only when negative, past 64 bits a double, and the forms that
    // round, underflow or overflow.
    const char* const numbers[] = {"0",
                                   "-0",
                                   "7",
                                   "-7",
                                   "18446744073709551615",
                                   "18446744073709551616",
                                   "-9223372036854775808",
                                   "-9223372036854775809",
                                   "184467440737095516159",
                                   "0.1",
                                   "-0.0",
                                   "1e2",
                                   "1E+2",
                                   "2.5e-3",
                                   "-0.5e031",
                                   "1.7976931348623157e308",
                                   "4.9e-324",
                                   "2.4703282292062328e-324",
                                   "1e-400",
                                   "123456789012345678901234567890e-10",
                                   "0.00000000000000000000000000000000000001"};
    // The long integers step over the limits: 18446744073709551615 is the largest unsigned 64-bit
    // value and the next one up has to become a double, as does -9223372036854775809, one below
    // the signed minimum. 2.4703282292062328e-324 lies just above half the smallest subnormal, so
    // it must round up to it and not down to zero.
    for (const char* number : numbers) {
        SCOPED_TRACE(number);
        const std::string text = std::string("[") + number + "]";
        const JsonValue parsed = Json::Parse(text, "numbers.json");
        const JsonValue plain = JsonValue::parse(text);
        // The kind is compared on its own because nlohmann treats an integer and a double of equal
        // value as equal. The dumps then tell -0.0 from 0.0, which also compare equal.
        EXPECT_EQ(parsed[0].type(), plain[0].type());
        EXPECT_EQ(parsed.dump(), plain.dump());
    }
    try {
        static_cast<void>(Json::Parse("[1e309]", "numbers.json"));
        FAIL() << "expected JsonError";
    } catch (const JsonError& error) {
        // Too large is an error while too small is not: 1e-400 in the table above goes through as
        // a value.
        EXPECT_EQ(error.reason, "number overflow parsing '1e309'");
    }
}

/// Expects Parse to do with `text` what the plain parse does: build the same document, or refuse it
/// with the plain parse's message at the same line and column.
void ExpectAsThePlainParse(const std::string& text) {
    // Stays empty when the plain parse refuses the text; exactly one of this and plainError is
    // filled.
    std::optional<JsonValue> plain;
    std::string plainError;
    try {
        // Only parse_error is caught. A number that overflows raises a different nlohmann
        // exception, which would leave this function, so the texts passed in must not hold one.
        plain = JsonValue::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        plainError = error.what();
    }
    try {
        const JsonValue parsed = Json::Parse(text, "text.json");
        // Stops before the empty optional is dereferenced. A fatal assertion returns from this
        // helper alone, so the calling test goes on with its next text.
        ASSERT_TRUE(plain) << "read, where the plain parse says " << plainError;
        EXPECT_EQ(parsed, *plain);
        EXPECT_EQ(parsed.dump(), plain->dump());
    } catch (const JsonError& error) {
        ASSERT_FALSE(plain) << "refused, where the plain parse reads it: " << error.what();
        // Puts nlohmann's message together again from the parts of the JsonError, which checks
        // line, column and reason in one comparison.
        EXPECT_EQ("[json.exception.parse_error.101] parse error at line " + std::to_string(error.line) +
                      ", column " + std::to_string(error.column) + ": " + error.reason,
                  plainError);
        EXPECT_EQ(std::string(error.what()), "text.json:" + std::to_string(error.line) + ":" +
                                                 std::to_string(error.column) + ": " + error.reason);
    }
}

TEST(Json, AStringThatIsNotUtf8IsTheErrorThePlainParseGives) {
    // RapidJSON takes any byte in a string; the ones not ASCII go to nlohmann, which checks them.
    const char* const texts[] = {
        "[\"\x80\"]",          // a lone continuation byte, the first past ASCII
        "[\"a\x80z\"]",        // between ASCII letters
        "{\"\x80\":1}",        // in a member's name
        "[\"\xC3\"]",          // a sequence cut short
        "[\"\xC3\xA9\x80\"]",  // a valid character, then a stray byte
        "[\"\xC0\xAF\"]",      // an overlong form
        "[\"\xED\xA0\x80\"]",  // a surrogate
        "[\"\xFF\"]",
        R"(["\ud800"])",  // an escape of half a pair
        // and the edges that are text: the last ASCII byte, a two-byte character, its escape
        "[\"\x7F\"]",
        "[\"\xC3\xA9\"]",
        R"(["\u00e9"])",
    };
    for (const char* text : texts) {
        // PrintToString escapes the raw bytes, so the trace stays readable for text that is not
        // valid UTF-8.
        SCOPED_TRACE(testing::PrintToString(text));
        ExpectAsThePlainParse(text);
    }
    // Fixes one refusal outright; the comparisons above would also pass if both parsers accepted
    // the byte.
    EXPECT_THROW(static_cast<void>(Json::Parse("[\"\x80\"]", "text.json")), JsonError);
}

TEST(Json, TextAfterTheDocumentIsTreatedAsThePlainParseTreatsIt) {
    // One document RapidJSON reads to its end and one it hands over at its string (not ASCII).
    const char* const documents[] = {R"({"a":[1,true,null]})", "{\"a\":\"\xC3\xA9\"}"};
    // These are std::string and not pointers because two of them contain a NUL byte, where a C
    // string would end. For the same reason the one with "x" after the NUL is given its length, 2.
    const std::string trailings[] = {
        "",
        " ",
        "\n",
        " \t\r\n",
        " 2",
        "{}",
        "x",
        " ]",
        ",",
        std::string(1, '\0'),
        std::string("\0x", 2),
        "\x80",
        " \xEF\xBB\xBF",
        "//",
        " // a comment",
        "/* a comment */",
    };
    for (const char* document : documents) {
        for (const std::string& trailing : trailings) {
            // The document comes first as a C string and the trailing text is appended with its
            // full length, so an embedded NUL reaches the parser.
            const std::string text = document + trailing;
            SCOPED_TRACE(testing::PrintToString(text));
            ExpectAsThePlainParse(text);
        }
    }
}

TEST(Json, ParseKeepsMemberOrderAndWriteIsCompact) {
    const std::string text = R"({"zeta":1,"alpha":{"b":[true,null],"a":"x"},"mid":-0.5})";
    // The names are deliberately out of alphabetical order, so a container that sorts its members
    // would fail here. Spaces and line breaks between tokens disappear on writing.
    EXPECT_EQ(Json::Write(Json::Parse("{ \"zeta\" : 1,\n \"alpha\": {\"b\": [true, null], \"a\": \"x\"},\n"
                                      " \"mid\": -0.5 }",
                                      "spaced")),
              text);
}

TEST(Json, ParseFileNamesThePathInErrors) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelto-json-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string,
    // and afterwards it holds the name of the new directory.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path directory = pattern;
    const std::filesystem::path good = directory / "good.json";
    const std::filesystem::path bad = directory / "bad.json";
    Files::WriteAllText(good, R"({"a":[1]})");
    Files::WriteAllText(bad, "{\"a\":\n  [1,}");

    EXPECT_EQ(Json::ParseFile(good)["a"][0], 1);
    try {
        (void)Json::ParseFile(bad);
        ADD_FAILURE() << "no error";
    } catch (const JsonError& error) {
        EXPECT_EQ(error.source, bad.string());
        EXPECT_EQ(error.line, 2);
    }
    // A file that cannot be read is a FileError, not a JsonError, so callers can tell a missing
    // file from a malformed one.
    EXPECT_THROW((void)Json::ParseFile(directory / "missing.json"), FileError);
    std::filesystem::remove_all(directory);
}

TEST(Json, SupportedTypesAreTheListedOnes) {
    // IsSupported answers for a type without needing a value. It holds for kinds that Settings
    // does not use, such as vectors inside vectors and short, and is false for a raw character
    // pointer.
    EXPECT_TRUE(Json::IsSupported<bool>);
    EXPECT_TRUE(Json::IsSupported<std::vector<std::vector<Vector3>>>);
    EXPECT_TRUE(Json::IsSupported<Mode>);
    EXPECT_TRUE(Json::IsSupported<std::vector<Item>>);
    EXPECT_TRUE(Json::IsSupported<std::uint32_t>);
    EXPECT_TRUE(Json::IsSupported<std::vector<short>>);
    EXPECT_FALSE(Json::IsSupported<const char*>);
}

}  // namespace
}  // namespace Engine
