/*
 * Checks how SceneSingleton finds, makes, keeps and drops its one instance. The test singletons
 * share one template and differ only in the attribute picked by their number, so each number
 * stands for one way to get an instance. The fixture writes small JSON scenes and a template into
 * a temporary directory and makes it the resource root; the type names in those files resolve
 * through the registry. Tests either ask for Instance() or place a component themselves, then run
 * frames so that scene loads and delayed destruction take effect. The state is static for each
 * singleton class, so it is reset before each test.
 */
#include "lib/core/scene_singleton.h"

#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/assets/type_registry.h"
#include "engine/core/log.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/destroy.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "tests/lib/temp_directory.h"
#include "tests/support/test_resets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ZeltoLib::Core {
namespace {

using Engine::Ref;
using Engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Type = SceneSingletonAttribute::Type;

/// The attributes of the test singletons, by their number.
SceneSingletonAttribute AttributeOf(int id) {
    // Each attribute holds the kinds in the order they are tried, then whether the instance goes
    // with its scene, then the template path. The path has no extension: "templates/loaded" stands
    // for the file templates/loaded.json written by the fixture.
    switch (id) {
        case 0:  // made on a new object, going with the scene
            return {Type::CreateOnNewSceneObject, true, ""};
        case 1:  // made on a new object and kept across scene loads
            return {Type::CreateOnNewSceneObject, false, ""};
        case 2:  // found in the scene, else made
            return {{Type::ExistsInScene, Type::CreateOnNewSceneObject}, true, ""};
        case 3:  // only found in the scene
            return {Type::ExistsInScene, true, ""};
        case 4:  // copied from a template
            return {Type::LoadedFromResources, true, "templates/loaded"};
        case 5:  // from a template that is not there, then from the scene
            return {{Type::LoadedFromResources, Type::ExistsInScene}, true, "templates/none"};
        case 6:
            return {Type::LoadedFromResources, true, ""};
        // Unlike number 5 no other kind follows, so the missing template is the last failure and
        // is the one logged.
        case 7:
            return {Type::LoadedFromResources, true, "templates/none"};
        // An empty list of kinds, used by Counted<8>: there is nothing to try, so there is also no
        // last failure to log.
        default:
            return {std::vector<Type>{}, true, ""};
    }
}

/// A singleton that counts its OnAwake calls, with attribute number Id.
template <int Id>
class Counted : public SceneSingleton<Counted<Id>> {
  public:
    // Static, so the attribute can be read before any instance exists.
    static SceneSingletonAttribute SingletonAttribute() { return AttributeOf(Id); }
    int awakes = 0;

  protected:
    // Tells a real instance from a duplicate: the instance counts 1, a rejected second one stays
    // at 0.
    void OnAwake() override { ++awakes; }
};

using Created = Counted<0>;
using Kept = Counted<1>;
using FoundOrMade = Counted<2>;
using FoundOnly = Counted<3>;
using Loaded = Counted<4>;
using Unloadable = Counted<5>;
using NoPath = Counted<6>;
using NoTemplate = Counted<7>;
using NoKinds = Counted<8>;

// Declares no SingletonAttribute(): Instance() cannot make one and logs an error, but one placed
// by hand still becomes the instance.
class WithoutAttribute final : public SceneSingleton<WithoutAttribute> {};

// Does nothing itself; it shares an object with a duplicate singleton to show that the whole
// object goes, not just the one component.
class Bystander final : public Engine::Behaviour {};

// The names must match the "type" strings in the JSON files the fixture writes. Singletons that no
// file mentions need no entry.
void RegisterTypes() {
    Engine::TypeRegistry::Register<Loaded>("LoadedSingleton");
    Engine::TypeRegistry::Register<Kept>("KeptSingleton");
    Engine::TypeRegistry::Register<Created>("CreatedSingleton");
    Engine::TypeRegistry::Register<Bystander>("Bystander");
}

// A namespace-scope constant, so the hook is installed during static initialisation. Each
// Counted<Id> is a class with static state of its own and needs its own line here; one left out
// would carry its instance from one test into the next.
const bool registered = Zelto::TestSupport::ResetBeforeEachTest([] {
    Created::ResetForTests();
    Kept::ResetForTests();
    FoundOrMade::ResetForTests();
    FoundOnly::ResetForTests();
    Loaded::ResetForTests();
    Unloadable::ResetForTests();
    NoPath::ResetForTests();
    NoTemplate::ResetForTests();
    NoKinds::ResetForTests();
    WithoutAttribute::ResetForTests();
});

class SceneSingletonTest : public ::testing::Test {
  protected:
    SceneSingletonTest() {
        Engine::TypeRegistry::Install(&RegisterTypes);
        assets_.Write(
            "templates/loaded.json",
            std::string_view(
                R"({"root": {"name": "Loaded Root", "components": [{"type": "LoadedSingleton"}]}})"));
        assets_.Write("scenes/empty.json", std::string_view(R"({"objects": []})"));
        // The second object holds a Bystander before its duplicate singleton, so the load has a
        // whole object to get rid of.
        assets_.Write("scenes/two.json", std::string_view(R"({"objects": [
            {"name": "First", "components": [{"type": "CreatedSingleton"}]},
            {"name": "Second", "components": [{"type": "Bystander"}, {"type": "CreatedSingleton"}]}]})"));
        assets_.Write("scenes/kept.json",
                      std::string_view(
                          R"({"objects": [{"name": "Keeper", "components": [{"type": "KeptSingleton"}]}]})"));
        Engine::Resources::SetRoot(assets_.path());
    }

    // The load is only requested by the first call; the frame carries it out, so on return the
    // objects of the scene have woken. The path is given without ".json".
    static void LoadScene(const char* path) {
        (void)Engine::SceneManager::LoadSceneAsync(path);
        Engine::RunFrame(0.0f);
    }

    Testing::TempDirectory assets_;
};

TEST_F(SceneSingletonTest, InstanceMakesANamedObjectOnce) {
    EXPECT_FALSE(Created::InstanceExists());
    const Ref<Created> instance = Created::Instance();
    ASSERT_TRUE(instance);
    EXPECT_TRUE(Created::InstanceExists());
    // A made object is named after the class, template argument included, followed by "
    // Singleton".
    EXPECT_EQ(instance->sceneObject()->name(), "Counted<0> Singleton");
    EXPECT_EQ(instance->awakes, 1);
    EXPECT_EQ(Created::Instance(), instance);
    EXPECT_EQ(instance->awakes, 1);
}

// The first to wake becomes the instance; a later one is turned away together with everything on
// its object.
TEST_F(SceneSingletonTest, ASecondInstanceDestroysItsWholeObject) {
    const Ref<SceneObject> first = SceneObject::Create("First");
    const Ref<Created> kept = first->AddBehaviour<Created>();
    const Ref<SceneObject> second = SceneObject::Create("Second");
    const Ref<Bystander> bystander = second->AddBehaviour<Bystander>();
    const Ref<Created> duplicate = second->AddBehaviour<Created>();
    EXPECT_EQ(Created::Instance(), kept);
    // Until the end of the frame it is there.
    EXPECT_TRUE(second);
    Engine::RunFrame(0.0f);
    EXPECT_FALSE(second);
    EXPECT_FALSE(bystander);
    EXPECT_TRUE(first);
    EXPECT_EQ(kept->awakes, 1);
    // The component is already destroyed, so its count is read through Get(). The 0 shows that a
    // duplicate goes without its OnAwake being called.
    EXPECT_EQ(duplicate.Get()->awakes, 0);
}

TEST_F(SceneSingletonTest, TheFirstOfASceneToWakeIsTheInstance) {
    LoadScene("scenes/two");
    ASSERT_TRUE(Created::InstanceExists());
    EXPECT_EQ(Created::Instance()->sceneObject()->name(), "First");
    // One more frame, so that the destruction of the duplicate's object is done before the roots
    // are counted.
    Engine::RunFrame(0.0f);
    const std::vector<Ref<SceneObject>> roots = Engine::SceneManager::GetActiveScene()->GetRootObjects();
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->name(), "First");
}

TEST_F(SceneSingletonTest, ASceneBoundInstanceGoesWithItsSceneAndComesBackFresh) {
    const Ref<Created> first = Created::Instance();
    LoadScene("scenes/empty");
    // InstanceExists() only looks. Asking Instance() here would make the new object and hide that
    // the old one is gone.
    EXPECT_FALSE(Created::InstanceExists());
    const Ref<Created> second = Created::Instance();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
}

TEST_F(SceneSingletonTest, AKeptInstanceSurvivesSceneLoads) {
    const Ref<Kept> instance = Kept::Instance();
    LoadScene("scenes/empty");
    EXPECT_TRUE(instance);
    EXPECT_EQ(Kept::Instance(), instance);
}

TEST_F(SceneSingletonTest, AKeptInstanceFromASceneFileLeavesItsScene) {
    // The file places the object inside the scene being loaded. On waking it has to leave that
    // scene, or the second load would take it along.
    LoadScene("scenes/kept");
    const Ref<Kept> instance = Kept::Instance();
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->sceneObject()->name(), "Keeper");
    LoadScene("scenes/empty");
    EXPECT_TRUE(instance);
}

TEST_F(SceneSingletonTest, AnInstanceBelowAParentCannotBeKept) {
    const Ref<SceneObject> parent = SceneObject::Create("Parent");
    const Ref<SceneObject> child = SceneObject::Create("Child", parent->transform());
    // Only a root object can outlive its scene. The capture has to start before AddBehaviour,
    // since the warning comes as the component wakes.
    const Engine::LogCapture log;
    const Ref<Kept> instance = child->AddBehaviour<Kept>();
    EXPECT_EQ(Kept::Instance(), instance);
    EXPECT_THAT(log.Messages(Engine::LogLevel::Warning), ElementsAre(HasSubstr("has a parent")));
    // The child is the instance all the same, but it goes with its parent when the scene is
    // replaced.
    LoadScene("scenes/empty");
    EXPECT_FALSE(Kept::InstanceExists());
}

// ExistsInScene is tried first and finds nothing, yet leaves no log entry because
// CreateOnNewSceneObject still follows and succeeds.
TEST_F(SceneSingletonTest, EarlierKindsFailSilently) {
    const Engine::LogCapture log;
    const Ref<FoundOrMade> made = FoundOrMade::Instance();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->sceneObject()->name(), "Counted<2> Singleton");
    EXPECT_THAT(log.entries(), IsEmpty());
}

TEST_F(SceneSingletonTest, ExistsInSceneFindsTheActiveOne) {
    const Ref<SceneObject> inactive = SceneObject::Create("Inactive");
    inactive->SetActive(false);
    inactive->AddBehaviour<FoundOnly>();
    const Ref<SceneObject> active = SceneObject::Create("Active");
    const Ref<FoundOnly> placed = active->AddBehaviour<FoundOnly>();
    // The active component made itself the instance when it woke. Forgetting it forces Instance()
    // to search the scene, where it must pass over the inactive object even though that was
    // created first.
    FoundOnly::ResetForTests();
    EXPECT_EQ(FoundOnly::Instance(), placed);
}

TEST_F(SceneSingletonTest, LoadedFromResourcesCopiesTheTemplate) {
    const Ref<Loaded> instance = Loaded::Instance();
    ASSERT_TRUE(instance);
    // The copy keeps the name of the template's root instead of getting the "Counted<4> Singleton"
    // name of a made object.
    EXPECT_EQ(instance->sceneObject()->name(), "Loaded Root");
    EXPECT_EQ(instance->sceneObject()->scene(), Engine::SceneManager::GetActiveScene());
    EXPECT_EQ(instance->awakes, 1);
}

TEST_F(SceneSingletonTest, TheLastKindsFailureIsLogged) {
    struct Case {
        const char* name;
        // The singletons have unrelated types, so each case wraps its Instance() in a captureless
        // lambda that returns the common base and fits a plain function pointer.
        Ref<Engine::Behaviour> (*instance)();
        const char* message;
    };
    const Case cases[] = {
        {"nothing in the scene", [] { return Ref<Engine::Behaviour>(FoundOnly::Instance()); },
         "Cannot find an object with a Counted<3> .  Please add one to the scene."},
        {"a missing template then nothing in the scene",
         [] { return Ref<Engine::Behaviour>(Unloadable::Instance()); },
         "Cannot find an object with a Counted<5> .  Please add one to the scene."},
        {"no resource path", [] { return Ref<Engine::Behaviour>(NoPath::Instance()); },
         "SceneSingletonAttribute.resourcesLoadPath is not a valid Resources location in Counted<6>"},
        {"no template", [] { return Ref<Engine::Behaviour>(NoTemplate::Instance()); },
         "Failed to load template with Counted<7> component attached to it from folder "
         "Resources/templates/none.  "
         "Please add a template with the component to that location, or update the location."},
        {"no attribute", [] { return Ref<Engine::Behaviour>(WithoutAttribute::Instance()); },
         "Cannot find SceneSingleton attribute on WithoutAttribute"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so exactly one error may appear. In the second case both
        // kinds fail, and only the scene search, tried last, is reported.
        const Engine::LogCapture log;
        EXPECT_FALSE(c.instance());
        EXPECT_THAT(log.Messages(Engine::LogLevel::Error), ElementsAre(c.message));
    }
}

TEST_F(SceneSingletonTest, NoKindsMakesNothingAndSaysNothing) {
    const Engine::LogCapture log;
    EXPECT_FALSE(NoKinds::Instance());
    EXPECT_THAT(log.entries(), IsEmpty());
}

// Placing a component does not go through the attribute, so its absence matters only when
// Instance() has to find or make one.
TEST_F(SceneSingletonTest, AnInstanceWithoutAttributePlacedInASceneStillWakes) {
    const Ref<WithoutAttribute> placed = SceneObject::Create("Placed")->AddBehaviour<WithoutAttribute>();
    EXPECT_TRUE(WithoutAttribute::InstanceExists());
    EXPECT_EQ(WithoutAttribute::Instance(), placed);
}

}  // namespace
}  // namespace ZeltoLib::Core
