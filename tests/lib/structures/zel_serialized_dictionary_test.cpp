/*
 * Tests a dictionary that keeps insertion order and is stored as two parallel lists, keyData and
 * valueData. OnBeforeSerialize fills the lists from the entries, and OnAfterDeserialize rebuilds
 * the entries from the lists. The first test calls both directly; the second goes through asset
 * files, loading a template whose behaviour holds such a dictionary and then copying it. The types
 * must be installed and the resource root set before anything is loaded.
 */
#include "lib/structures/zel_serialized_dictionary.h"

#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/assets/template.h"
#include "engine/assets/type_registry.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "tests/lib/temp_directory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::Ref;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

class Weights final : public ZelSerializedDictionary<std::string, float> {};

// A behaviour that exists to carry the dictionary. Listing weights in ZELTO_REFLECT is what lets a
// file set it under that name.
class Spawner final : public Engine::Behaviour {
  public:
    Weights weights;
    ZELTO_REFLECT(Spawner, (), (weights))
};

void RegisterTypes() {
    Engine::TypeRegistry::Register<Spawner>("Spawner");
}

TEST(ZelSerializedDictionary, StoresAndRebuildsThroughItsListsInTheOrderKeysWereAdded) {
    Weights weights;
    weights["b"] = 2.0f;
    weights["a"] = 1.0f;
    weights.insert_or_assign("c", 3.0f);
    weights.insert_or_assign("b", 4.0f);
    weights.OnBeforeSerialize();
    EXPECT_THAT(weights.keyData, ElementsAre("b", "a", "c")) << "a new value keeps its key's place";
    EXPECT_THAT(weights.valueData, ElementsAre(4.0f, 1.0f, 3.0f));

    EXPECT_TRUE(weights.erase("b"));
    EXPECT_FALSE(weights.erase("b"));
    // Erasing gave up the key's place, so adding "b" again puts it last.
    weights["b"] = 5.0f;
    EXPECT_THAT(weights, ElementsAre(Pair("a", 1.0f), Pair("c", 3.0f), Pair("b", 5.0f)));

    // Pairs are read in step: x = 1, y = 2, then x = 3 replaces the first value in place.
    // "surplus" has no value beside it and is dropped.
    weights.keyData = {"x", "y", "x", "surplus"};
    weights.valueData = {1.0f, 2.0f, 3.0f};
    weights.OnAfterDeserialize();
    EXPECT_THAT(weights, ElementsAre(Pair("x", 3.0f), Pair("y", 2.0f)));
}

TEST(ZelSerializedDictionary, IsReadFromFilesAndCarriedIntoCopies) {
    Engine::TypeRegistry::Install(&RegisterTypes);
    // Declared before the loads because the files must stay on disk while they are read; the
    // directory goes when the test ends.
    const ZeltoLib::Testing::TempDirectory assets;
    assets.Write("templates/spawner.json", std::string_view(R"({"root": {"name": "Spawner", "components": [
        {"type": "Spawner", "weights": {"keyData": ["citizen", "bottle"], "valueData": [0.75, 0.25]}}]}})"));
    assets.Write("templates/broken.json", std::string_view(R"({"root": {"name": "Spawner", "components": [
        {"type": "Spawner", "weights": {"keys": []}}]}})"));
    Engine::Resources::SetRoot(assets.path());

    const Ref<Engine::Template> stored = Engine::Resources::Load<Engine::Template>("templates/spawner");
    ASSERT_TRUE(stored);
    const Ref<Spawner> original = stored->root()->GetBehaviour<Spawner>();
    EXPECT_THAT(original->weights, ElementsAre(Pair("citizen", 0.75f), Pair("bottle", 0.25f)));
    original->weights.OnBeforeSerialize();
    EXPECT_THAT(original->weights.keyData, ElementsAre("citizen", "bottle")) << "stored as the file has it";

    const Ref<Spawner> copy = Engine::Instantiate(stored)->GetBehaviour<Spawner>();
    EXPECT_THAT(copy->weights, ElementsAre(Pair("citizen", 0.75f), Pair("bottle", 0.25f)));
    // Changes only the entries, not the lists, and the test does not call OnBeforeSerialize
    // itself. The next copy must still have all three entries, while the template's own dictionary
    // keeps its two.
    copy->weights["house"] = 1.0f;
    const Ref<Spawner> copyOfCopy = Engine::Instantiate(copy->sceneObject())->GetBehaviour<Spawner>();
    EXPECT_EQ(copyOfCopy->weights.size(), 3u);
    EXPECT_EQ(original->weights.size(), 2u);

    // Started only now, so that it collects the messages of the failing load alone. The load
    // yields an empty reference and one error naming the type, the field and the unknown key.
    const Engine::LogCapture log;
    EXPECT_FALSE(Engine::Resources::Load<Engine::Template>("templates/broken"));
    EXPECT_THAT(log.Messages(Engine::LogLevel::Error),
                ElementsAre(HasSubstr("Spawner.weights.keys: unknown field")));
}

}  // namespace
