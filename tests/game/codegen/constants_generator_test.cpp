/*
 * Pins the text that ConstantsGenerator::Generate makes from a JSON table and the errors it raises
 * for a bad one. Generate takes the table's text and a source name, and returns three headers that
 * the tests index in the order animation, physics layers, tags. One test compares the checked-in
 * headers with fresh output, one looks for chosen fragments in the output of a small table, and
 * one walks a list of faulty tables. Error messages open with the source name, hence the
 * "tables.json: " in the expected texts.
 */
#include "game/codegen/constants_generator.h"

#include "game/codegen/constants_input_error.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ZeltoGame::Codegen {
namespace {

constexpr const char* TableFile = "game/shared/constants_tables.json";

// Binary mode keeps line endings as they are on disk, so the comparison with generated text is
// exact to the byte.
std::string ReadSource(const std::string& path) {
    std::ifstream in(std::string(ZELTO_SOURCE_DIR) + "/" + path, std::ios::binary);
    // A failed open is recorded but does not stop the function; the stream then yields no
    // characters and the result is an empty string.
    EXPECT_TRUE(in) << path << " cannot be read";
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ConstantsGenerator, CheckedInTablesAreWhatTheGeneratorWrites) {
    const std::vector<GeneratedHeader> headers =
        ConstantsGenerator::Generate(ReadSource(TableFile), TableFile);
    ASSERT_EQ(headers.size(), 3U);
    for (const GeneratedHeader& header : headers) {
        SCOPED_TRACE(header.fileName);
        EXPECT_EQ(ReadSource("game/shared/" + header.fileName), header.text)
            << "regenerate with: cmake --build --preset debug --target regenerate_game_constants";
    }
}

TEST(ConstantsGenerator, WritesTheShapeOfEachTable) {
    // One entry of each kind, with names that show the rewriting: "New State" loses its blank and
    // gets the suffix State, giving NewStateState for the hash and NewStateStateName for the text,
    // while layer 2 ends up both in door_Play_NewState_2 and in the argument of the call.
    const std::string table = R"({
        "animationConstants": {
            "controllers": [ { "prefix": "door", "states": [ { "name": "New State", "layer": 2 } ] } ],
            "parameters": [ { "controller": "door", "name": "Count", "type": "Int" } ] },
        "physicsLayers": [ "Ignore Raycast" ],
        "tags": [ "Player" ] })";
    const std::vector<GeneratedHeader> headers = ConstantsGenerator::Generate(table, "tables.json");
    // Fatal, because the code below indexes headers[0] to headers[2].
    ASSERT_EQ(headers.size(), 3U);
    const std::string& animation = headers[0].text;
    EXPECT_EQ(headers[0].fileName, "animation_constants.h");
    // Fragments are looked up one by one, so their order in the header is free, but tabs and
    // newlines within a fragment must match.
    for (const char* line : {
             "\tinline constexpr std::int32_t NewStateState = Engine::NameHash(\"New State\");\n",
             "\tinline constexpr std::string_view NewStateStateName = \"New State\";\n",
             "\tinline constexpr std::int32_t CountInt = Engine::NameHash(\"Count\");\n",
             "\tinline void door_Play_NewState_2(Engine::Animator& animator)\n\t{\n"
             "\t\tanimator.Play(NewStateState, 2);\n\t}\n",
             "\tinline void door_Play_NewState_2(Engine::Animator& animator, float normalizedTime)\n",
             "\tinline bool door_IsPlaying_NewState_2(const Engine::Animator& animator)\n\t{\n"
             "\t\treturn animator.currentStateInfo(2).IsName(NewStateStateName);\n\t}\n",
             "\tinline void door_SetTrigger_Count(Engine::Animator& animator, int value)\n\t{\n"
             "\t\tanimator.SetInteger(CountInt, value);\n\t}\n",
         }) {
        EXPECT_NE(animation.find(line), std::string::npos) << "missing:\n" << line << "in:\n" << animation;
    }
    for (const char* line : {
             "\tinline constexpr std::string_view IgnoreRaycast = \"Ignore Raycast\";\n",
             "\t\t\tint IgnoreRaycastLayer = Engine::Physics::NameToLayer(IgnoreRaycast);\n",
             "\tinline int IgnoreRaycastLayer()\n\t{\n\t\treturn detail::Get().IgnoreRaycastLayer;\n\t}\n",
             "\tinline void ResetForTests()\n",
         }) {
        EXPECT_NE(headers[1].text.find(line), std::string::npos) << "missing:\n"
                                                                 << line << "in:\n"
                                                                 << headers[1].text;
    }
    // Matched in one piece from the namespace line to its closing brace, so a further line in
    // between would fail it.
    EXPECT_NE(headers[2].text.find(
                  "namespace Tags\n{\n\tinline constexpr std::string_view Player = \"Player\";\n\n}\n"),
              std::string::npos)
        << headers[2].text;
}

struct BadTable {
    const char* name;
    const char* json;
    // The start of the expected text; the parse error row stops where the JSON library's own
    // wording goes on.
    const char* message;
};

// Positions count from 0, so the second layer "2D" is reported as physicsLayers[1]. For a
// duplicate the later entry is named: "Ignore Raycast" and "IgnoreRaycast" both become
// IgnoreRaycast, and the clash is reported at index 1. "detail" clashes with no other entry, but
// with the name the physics header uses for its own helpers.
const BadTable BadTables[] = {
    {"not JSON", "{", "tables.json: [json.exception.parse_error"},
    {"a member missing", R"({ "animationConstants": { "controllers": [], "parameters": [] }, "tags": [] })",
     "tables.json: missing member \"physicsLayers\""},
    {"an unknown member",
     R"({ "animationConstants": { "controllers": [], "parameters": [] }, "physicsLayers": [], "tags": [],
          "colors": [] })",
     "tables.json: unknown member \"colors\""},
    {"a name that makes no identifier",
     R"({ "animationConstants": { "controllers": [], "parameters": [] }, "physicsLayers": [ "Default", "2D" ],
          "tags": [] })",
     "tables.json: physicsLayers[1]: \"2D\" does not make an identifier"},
    {"a quote in a name",
     R"({ "animationConstants": { "controllers": [], "parameters": [] }, "physicsLayers": [],
          "tags": [ "A\"B" ] })",
     R"(tables.json: tags[0]: "A"B" holds a character other than printable ASCII, quotes and backslashes)"},
    {"a state without a layer",
     R"({ "animationConstants": { "controllers": [ { "prefix": "door", "states": [ { "name": "Open" } ] } ],
          "parameters": [] }, "physicsLayers": [], "tags": [] })",
     "tables.json: animationConstants.controllers[0].states[0]: missing member \"layer\""},
    {"a negative layer",
     R"({ "animationConstants": { "controllers": [ { "prefix": "door", "states": [ { "name": "Open", "layer": -1 } ] } ],
          "parameters": [] }, "physicsLayers": [], "tags": [] })",
     "tables.json: animationConstants.controllers[0].states[0].layer: expected a layer number from 0 to 255"},
    {"an unknown parameter type",
     R"({ "animationConstants": { "controllers": [],
          "parameters": [ { "controller": "door", "name": "Speed", "type": "Double" } ] },
          "physicsLayers": [], "tags": [] })",
     "tables.json: animationConstants.parameters[0].type: expected Float, Int, Bool or Trigger"},
    {"a state twice on one layer",
     R"({ "animationConstants": { "controllers": [ { "prefix": "door",
          "states": [ { "name": "Open", "layer": 0 }, { "name": "Open", "layer": 0 } ] } ], "parameters": [] },
          "physicsLayers": [], "tags": [] })",
     "tables.json: animationConstants.controllers[0].states[1]: AnimationConstants would declare "
     "door_Play_Open_0(Animator) twice"},
    {"two names that lose their blanks to one",
     R"({ "animationConstants": { "controllers": [], "parameters": [] }, "physicsLayers": [ "Ignore Raycast",
          "IgnoreRaycast" ], "tags": [] })",
     "tables.json: physicsLayers[1]: PhysicsLayers would declare IgnoreRaycast twice"},
    {"a layer named like the table's own helpers",
     R"({ "animationConstants": { "controllers": [], "parameters": [] }, "physicsLayers": [ "Default", "detail" ],
          "tags": [] })",
     "tables.json: physicsLayers[1]: PhysicsLayers would declare detail twice"},
};

TEST(ConstantsGenerator, ReportsABadTableWithItsEntry) {
    for (const BadTable& bad : BadTables) {
        SCOPED_TRACE(bad.name);
        // Another exception type is not caught here; it would end the test and leave the remaining
        // rows unrun.
        try {
            (void)ConstantsGenerator::Generate(bad.json, "tables.json");
            ADD_FAILURE() << "no error";
        } catch (const ConstantsInputError& error) {
            // rfind with position 0 can match at index 0 alone, so this is a prefix test; a
            // message that starts differently gives npos.
            EXPECT_EQ(std::string(error.what()).rfind(bad.message, 0), 0U) << error.what();
        }
    }
}

}  // namespace
}  // namespace ZeltoGame::Codegen
