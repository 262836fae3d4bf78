/*
 * Checks how a layer field is read from and written to JSON. Text is looked up in a layer name
 * table that the fixture installs, numbers are checked against a range, and both end up as one
 * integer in the settings. A failed read must name the source and the field and leave the settings
 * as they were.
 */
#include "lib/core/layer_attribute.h"

#include "engine/assets/layer_names.h"
#include "engine/core/errors.h"
#include "engine/core/json.h"
#include "engine/core/reflect.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ZeltoLib::Mono {
namespace {

// The smallest reflected type with a layer in it. It can be brace-initialised, so a test can start
// from a known layer.
struct RagdollSettings {
    LayerAttribute ragdollLayer;
    ZELTO_REFLECT(RagdollSettings, (), (ragdollLayer))
};

/// The physics settings name two layers.
class LayerAttributeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The table answers -1 for a name it does not know, which the reader has to turn into an
        // error and not take as "no layer".
        Engine::LayerNames::SetTable([](std::string_view name) {
            if (name == "Default") {
                return 0;
            }
            return name == "Ragdoll" ? 13 : -1;
        });
    }
    // The table is global, so it is reset to keep these two names from reaching other tests.
    void TearDown() override { Engine::LayerNames::ResetForTests(); }
};

TEST_F(LayerAttributeTest, AFileGivesTheLayerByNameOrNumber) {
    struct Case {
        const char* text;
        std::int32_t layer;
    };
    // 31 is the highest layer and -1 stands for none. With the key absent the field keeps its
    // default, which is also NoLayer.
    const std::array<Case, 5> cases = {{
        {R"({"ragdollLayer":"Ragdoll"})", 13},
        {R"({"ragdollLayer":"Default"})", 0},
        {R"({"ragdollLayer":31})", 31},
        {R"({"ragdollLayer":-1})", LayerAttribute::NoLayer},
        {R"({})", LayerAttribute::NoLayer},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RagdollSettings settings;
        Engine::Json::FromJsonOverwrite(c.text, settings);
        EXPECT_EQ(settings.ragdollLayer, c.layer);
    }
}

TEST_F(LayerAttributeTest, AnythingButALayerIsAnErrorNamingTheField) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // 32 and -2 lie just past the two ends of the accepted range, -1 to 31. An empty name is an
    // error, not another way to write "no layer".
    const std::array<Case, 5> cases = {{
        {R"({"ragdollLayer":"Ragdol"})", "no layer named \"Ragdol\""},
        {R"({"ragdollLayer":""})", "no layer named \"\""},
        {R"({"ragdollLayer":32})", "out of range"},
        {R"({"ragdollLayer":-2})", "out of range"},
        {R"({"ragdollLayer":1.5})", "expected an integer"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // 7 is neither the default nor a value in the cases, so a write before the error would
        // show.
        RagdollSettings settings{7};
        try {
            Engine::Json::FromJsonOverwrite(c.text, settings, "ragdoll.json");
            // ADD_FAILURE does not leave the function, so the check after the catch and the
            // remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const Engine::JsonError& error) {
            EXPECT_EQ(error.source, "ragdoll.json");
            EXPECT_EQ(error.keyPath, "ragdollLayer");
            EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
        }
        EXPECT_EQ(settings.ragdollLayer, 7) << "a bad file changes nothing";
    }
}

TEST_F(LayerAttributeTest, IsWrittenAsItsNumber) {
    // Layer 13 has a name in the table, yet the number is written: names are accepted on reading
    // but not produced.
    EXPECT_EQ(Engine::Json::ToJson(RagdollSettings{13}), R"({"ragdollLayer":13})");
    RagdollSettings read;
    // What is written for NoLayer has to be readable again, without the range error that -2 gets.
    Engine::Json::FromJsonOverwrite(Engine::Json::ToJson(RagdollSettings{LayerAttribute::NoLayer}), read);
    EXPECT_EQ(read.ragdollLayer, LayerAttribute::NoLayer);
}

}  // namespace
}  // namespace ZeltoLib::Mono
