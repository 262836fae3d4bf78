/*
 * Tests the registry that maps type names in asset files to behaviour classes: lookup, refused
 * registrations, resetting, hooks run after loading, and checks on whole files. The behaviours and
 * the file rule defined first are registered by the tests that need them, on top of the probe
 * types the fixture installs. Content tests write small JSON files, load them, and read the
 * outcome from the log or from the scene operation. The registry is shared static state, so what a
 * test registers stays until a reset.
 */
#include "engine/assets/type_registry.h"

#include "engine/assets/errors.h"
#include "engine/assets/file_check.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "tests/engine/scene/probe.h"
#include "tests/engine/scene/registered_elsewhere.h"
#include "tests/engine/scene/temp_assets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

using ::testing::ElementsAre;
using Testing::Probe;

// Not among the installed types, so a test can register it by hand and see it refused, dropped or
// accepted again.
class Local final : public Behaviour {
  public:
    int value = 0;
    ZELTO_REFLECT(Local, (), (value))
};

// Its one field has a name that scene files keep for themselves, so registering it must fail.
class Reserved final : public Behaviour {
  public:
    bool enabled = false;
    ZELTO_REFLECT(Reserved, (), (enabled))
};

/// Collects the probes of its object when the file leaves its list empty, as an editor would, and
/// needs at least one.
class Gatherer final : public Behaviour {
  public:
    std::vector<Ref<Probe>> probes;
    ZELTO_REFLECT(Gatherer, (), (probes))

    static void AfterLoad(Gatherer& gatherer) {
        // Only an empty list is filled; probes named in the file are kept as they are.
        if (gatherer.probes.empty()) {
            gatherer.probes = gatherer.sceneObject()->GetBehaviours<Probe>();
        }
        // Tested again after the fill: the list is still empty only if the object has no Probe.
        // The error names just the field, and the reported message puts the file, the object's
        // path and the type in front of it.
        if (gatherer.probes.empty()) {
            throw ContentError("probes", "no Probe on this object");
        }
    }
};

/// A file rule: no object named "Forbidden" anywhere, and a scene has at most three roots.
void NoForbiddenObject(const LoadedFile& file) {
    for (const Ref<SceneObject>& root : file.roots) {
        if (const Ref<Transform> child = root->transform()->Find("Forbidden")) {
            // Carries the object as well as the field, so the message can give its path, such as
            // /Crowd/Forbidden.
            throw ObjectContentError(*child->sceneObject(), "name", "no object may be named so");
        }
    }
    // Templates are exempt from the limit on roots. The error has no field name because it
    // concerns the file as a whole.
    if (file.isScene && file.roots.size() > 3) {
        throw ContentError({}, "more than three roots");
    }
}

class TypeRegistryTest : public ::testing::Test {
  protected:
    TypeRegistryTest() { TypeRegistry::Install(&Testing::RegisterProbeTypes); }
};

TEST_F(TypeRegistryTest, FindsATypeWhoseLibraryNothingElseReferences) {
    // The module's object file is reached only through this call; a self-registering static there
    // would have been dropped by the linker.
    TypeRegistry::Install(&Testing::RegisterElsewhereTypes);
    Resources::SetRoot(Testing::FixtureAssets());

    const RegisteredType* elsewhere = TypeRegistry::Find("Elsewhere");
    ASSERT_NE(elsewhere, nullptr);
    EXPECT_THAT(elsewhere->fieldNames, ElementsAre("count"));
    const Ref<Template> far = Resources::Load<Template>("templates/elsewhere");
    ASSERT_TRUE(far);
    // The behaviour is fetched through its base class, so this test never has to name the concrete
    // type; isInstance decides from the object itself.
    EXPECT_TRUE(elsewhere->isInstance(*far->root()->GetBehaviour<Behaviour>()));
}

TEST_F(TypeRegistryTest, RefusesRegistrationsThatWouldBeAmbiguous) {
    struct Case {
        const char* name;
        void (*registration)();
        const char* message;
    };
    // The lambdas capture nothing and so convert to plain function pointers. Each registration
    // runs only when the loop calls it, inside the try block.
    const Case cases[] = {
        {"a name taken", [] { TypeRegistry::Register<Local>("Probe"); },
         "TypeRegistry: the name \"Probe\" is taken by Engine::Testing::Probe"},
        {"a type registered twice", [] { TypeRegistry::Register<Probe>("Other"); },
         "TypeRegistry: Engine::Testing::Probe is registered already, as \"Probe\""},
        {"an empty name", [] { TypeRegistry::Register<Local>(""); },
         "TypeRegistry: Engine::(anonymous namespace)::Local needs a non-empty name"},
        {"a reserved field name", [] { TypeRegistry::Register<Reserved>("Reserved"); },
         "TypeRegistry: Engine::(anonymous namespace)::Reserved has a field named \"enabled\", which scene "
         "files use for themselves"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.registration();
            ADD_FAILURE() << "no RegistrationError";
        } catch (const RegistrationError& error) {
            // The whole message is compared, so a change of wording in the registry must be made
            // here too.
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // A refused registration must leave nothing behind under the name it asked for.
    EXPECT_EQ(TypeRegistry::Find("Other"), nullptr);
    EXPECT_EQ(TypeRegistry::Find("Reserved"), nullptr);
}

TEST_F(TypeRegistryTest, ResetForTestsDropsWhatTestsRegisteredAndKeepsModules) {
    TypeRegistry::Register<Local>("Local");
    ASSERT_NE(TypeRegistry::Find("Local"), nullptr);
    // A type can be found by its name or by its typeid, and the reset below has to clear both.
    EXPECT_EQ(TypeRegistry::Find(typeid(Local))->name, "Local");

    ResetForTests();

    EXPECT_EQ(TypeRegistry::Find("Local"), nullptr);
    EXPECT_EQ(TypeRegistry::Find(typeid(Local)), nullptr);
    EXPECT_NE(TypeRegistry::Find("Probe"), nullptr);
    // Registering again would throw if either the name or the type were still taken.
    TypeRegistry::Register<Local>("Local");
}

TEST_F(TypeRegistryTest, AfterLoadHooksFillFieldsAndCheckContent) {
    TypeRegistry::Register<Gatherer>("Gatherer", &Gatherer::AfterLoad);
    const Testing::TempAssets assets;
    // The Gatherer comes before both probes in the file, so its hook finds them only if it runs
    // after all the components of the object are made.
    assets.Write("templates/gathering", R"({ "root": { "name": "Crowd", "components": [
        { "type": "Gatherer" }, { "type": "Probe", "label": "a" }, { "type": "Probe", "label": "b" } ] } })");
    assets.Write("templates/empty", R"({ "root": { "name": "Crowd", "children": [
        { "name": "Nobody", "components": [ { "type": "Gatherer" } ] } ] } })");

    const Ref<Template> gathering = Resources::Load<Template>("templates/gathering");
    ASSERT_TRUE(gathering);
    const Ref<Gatherer> gatherer = gathering->root()->GetBehaviour<Gatherer>();
    EXPECT_THAT(gatherer->probes, ElementsAre(gathering->root()->GetBehaviours<Probe>()[0],
                                              gathering->root()->GetBehaviours<Probe>()[1]));

    // Started after the good load, so the one error expected below belongs to the failing
    // template. That load gives an empty reference and does not throw.
    const LogCapture log;
    EXPECT_FALSE(Resources::Load<Template>("templates/empty"));
    EXPECT_THAT(
        log.Messages(LogLevel::Error),
        ElementsAre("Resources: cannot load \"templates/empty\": assets/templates/empty.json: /Crowd/Nobody: "
                    "Gatherer.probes: no Probe on this object (read as a template)"));
}

TEST_F(TypeRegistryTest, AFileCheckFailsTheLoadNamingTheFileAndTheObject) {
    TypeRegistry::RegisterFileCheck(&NoForbiddenObject);
    TypeRegistry::RegisterFileCheck(&NoForbiddenObject);  // once is enough
    ASSERT_EQ(TypeRegistry::FileChecks().size(), 1u);
    const Testing::TempAssets assets;
    assets.Write("templates/fine",
                 R"({ "root": { "name": "Crowd", "children": [ { "name": "Allowed" } ] } })");
    assets.Write("templates/forbidden",
                 R"({ "root": { "name": "Crowd", "children": [ { "name": "Forbidden" } ] } })");
    // Four roots, one more than the file rule allows.
    assets.Write("scenes/crowded",
                 R"({ "objects": [ { "name": "A" }, { "name": "B" }, { "name": "C" }, { "name": "D" } ] })");

    EXPECT_TRUE(Resources::Load<Template>("templates/fine"));
    const LogCapture log;
    EXPECT_FALSE(Resources::Load<Template>("templates/forbidden"));
    const AsyncOperation crowded = SceneManager::LoadSceneAsync("scenes/crowded");
    // The scene load is asynchronous; one frame, with no time passing, is enough to complete it.
    RunFrame(0.0f);
    ASSERT_TRUE(crowded.isDone());
    EXPECT_FALSE(crowded.succeeded());
    EXPECT_EQ(crowded.error(),
              "SceneManager: cannot load scene \"scenes/crowded\": assets/scenes/crowded.json: more than "
              "three roots");
    // Stops the test here if nothing was logged, since the next check reads the first entry. The
    // template failed before the scene was loaded, so its message comes first.
    ASSERT_FALSE(log.Messages(LogLevel::Error).empty());
    EXPECT_EQ(
        log.Messages(LogLevel::Error)[0],
        "Resources: cannot load \"templates/forbidden\": assets/templates/forbidden.json: /Crowd/Forbidden: "
        "name: no object may be named so (read as a template)");

    // A check added outside a module goes with the test's registrations.
    TypeRegistry::ResetForTests();
    EXPECT_TRUE(TypeRegistry::FileChecks().empty());
}

}  // namespace
}  // namespace Engine
