/*
 * Checks that a scene reference behaves as its path: it converts to a string, reads and writes
 * through accessors, and is stored in JSON as one field.
 */
#include "lib/utils/scene_reference.h"

#include "engine/core/json.h"

#include <gtest/gtest.h>

#include <string>

namespace ZeltoLib::Utils {
namespace {

TEST(SceneReference, ConvertsToItsPath) {
    const SceneReference unset;
    // A reference made without a path converts to an empty string.
    const std::string& none = unset;
    EXPECT_EQ(none, "");
    const SceneReference level("scenes/level_03");
    const std::string& path = level;
    EXPECT_EQ(path, "scenes/level_03");
}

TEST(SceneReference, ItsPathIsReadAndWrittenThroughScenePath) {
    SceneReference reference;
    reference.SetScenePath("scenes/level_02");
    EXPECT_EQ(reference.ScenePath(), "scenes/level_02");
    // Runs both serialization hooks in the order of a save and a load; neither may alter the path.
    reference.OnBeforeSerialize();
    reference.OnAfterDeserialize();
    const std::string& path = reference;
    EXPECT_EQ(path, "scenes/level_02") << "storing and reading leave the path as it is";
}

TEST(SceneReference, IsStoredAsItsPath) {
    SceneReference reference;
    Engine::Json::FromJsonOverwrite(R"({"scenePath":"scenes/level_01"})", reference);
    EXPECT_EQ(reference.scenePath, "scenes/level_01");
    EXPECT_EQ(Engine::Json::ToJson(reference), R"({"scenePath":"scenes/level_01"})");
}

}  // namespace
}  // namespace ZeltoLib::Utils
