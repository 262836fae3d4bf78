#include "engine/assets/type_registry.h"

#include "engine/assets/errors.h"
#include "engine/assets/resources.h"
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

class Local final : public Behaviour {
  public:
    int value = 0;
    ZELTO_REFLECT(Local, (), (value))
};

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
        if (gatherer.probes.empty()) {
            gatherer.probes = gatherer.sceneObject()->GetBehaviours<Probe>();
        }
        if (gatherer.probes.empty()) {
            throw ContentError("probes", "no Probe on this object");
        }
    }
};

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
    EXPECT_TRUE(elsewhere->isInstance(*far->root()->GetBehaviour<Behaviour>()));
}

TEST_F(TypeRegistryTest, RefusesRegistrationsThatWouldBeAmbiguous) {
    struct Case {
        const char* name;
        void (*registration)();
        const char* message;
    };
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
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    EXPECT_EQ(TypeRegistry::Find("Other"), nullptr);
    EXPECT_EQ(TypeRegistry::Find("Reserved"), nullptr);
}

TEST_F(TypeRegistryTest, ResetForTestsDropsWhatTestsRegisteredAndKeepsModules) {
    TypeRegistry::Register<Local>("Local");
    ASSERT_NE(TypeRegistry::Find("Local"), nullptr);
    EXPECT_EQ(TypeRegistry::Find(typeid(Local))->name, "Local");

    ResetForTests();

    EXPECT_EQ(TypeRegistry::Find("Local"), nullptr);
    EXPECT_EQ(TypeRegistry::Find(typeid(Local)), nullptr);
    EXPECT_NE(TypeRegistry::Find("Probe"), nullptr);
    TypeRegistry::Register<Local>("Local");
}

TEST_F(TypeRegistryTest, AfterLoadHooksFillFieldsAndCheckContent) {
    TypeRegistry::Register<Gatherer>("Gatherer", &Gatherer::AfterLoad);
    const Testing::TempAssets assets;
    assets.Write("templates/gathering", R"({ "root": { "name": "Crowd", "components": [
        { "type": "Gatherer" }, { "type": "Probe", "label": "a" }, { "type": "Probe", "label": "b" } ] } })");
    assets.Write("templates/empty", R"({ "root": { "name": "Crowd", "children": [
        { "name": "Nobody", "components": [ { "type": "Gatherer" } ] } ] } })");

    const Ref<Template> gathering = Resources::Load<Template>("templates/gathering");
    ASSERT_TRUE(gathering);
    const Ref<Gatherer> gatherer = gathering->root()->GetBehaviour<Gatherer>();
    EXPECT_THAT(gatherer->probes, ElementsAre(gathering->root()->GetBehaviours<Probe>()[0],
                                              gathering->root()->GetBehaviours<Probe>()[1]));

    const LogCapture log;
    EXPECT_FALSE(Resources::Load<Template>("templates/empty"));
    EXPECT_THAT(
        log.Messages(LogLevel::Error),
        ElementsAre("Resources: cannot load \"templates/empty\": assets/templates/empty.json: /Crowd/Nobody: "
                    "Gatherer.probes: no Probe on this object"));
}

}  // namespace
}  // namespace Engine
