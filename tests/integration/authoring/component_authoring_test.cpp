/*
 * Checks the generic authoring that fills a component from the fields listed for reflection, using
 * a sample component made for these tests. The sample's starting values come from a specialised
 * defaults function, and a scene file or template then overrides the listed fields it mentions.
 * The fixture registers the authoring under the name that the scene files use, after which the
 * tests load scenes and inspect the resulting entities. The last test goes through broken files
 * and expects each load to fail with a message that locates the mistake.
 */
#include "integration/component_authoring.h"

#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/assets/type_registry.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/vector3.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "integration/components/transform_comp.h"
#include "integration/scene_object_entity.h"
#include "integration/testing/scene_load_error.h"
#include "tests/integration/support/integration_test.h"

#include <boost/describe/enum.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zelto::ZeltoEcsIntegration::Testing {

enum class SampleKind { Plain, Fancy };
// Makes the enumerator names available to code; the expected error for a wrong kind lists them as
// "Plain, Fancy".
BOOST_DESCRIBE_ENUM(SampleKind, Plain, Fancy)

/// Settings of several field kinds, and state outside the field list.
struct SampleComp {
    int count;
    float weight;
    std::string label;
    Engine::Vector3 offset;
    SampleKind kind;
    std::vector<int> steps;
    Engine::Ref<Engine::SceneObject> target;
    // The order here is the order in which the field names are reported, after the leading "add".
    // A field left out of this list, like hits below, cannot be set by a file.
    ZELTO_REFLECT(SampleComp, (), (count, weight, label, offset, kind, steps, target))
    /// Kept by systems; a file cannot give it.
    int hits;
};

using SampleSerialized = ComponentAuthoring<SampleComp>;

}  // namespace Zelto::ZeltoEcsIntegration::Testing

/// A setting that starts away from zero, and state that starts away from zero.
template <>
Zelto::ZeltoEcsIntegration::Testing::SampleComp
Zelto::ZeltoEcsIntegration::AuthoredDefaults<Zelto::ZeltoEcsIntegration::Testing::SampleComp>() {
    // Value initialisation zeroes what is not assigned below, which is why /Unset ends up with
    // weight 0 and no steps. The specialisation must come before any use that would instantiate
    // the general template; the alias above does not do so.
    Testing::SampleComp start{};
    start.count = 3;
    start.hits = 5;
    return start;
}

namespace Zelto::ZeltoEcsIntegration::Testing {
namespace {

using ::testing::ElementsAre;

class ComponentAuthoringTest : public IntegrationTest {
  protected:
    // GoogleTest builds a new fixture for each test, so the type is registered before the test
    // body loads a scene that names it.
    ComponentAuthoringTest() { Engine::TypeRegistry::Register<SampleSerialized>("SampleSerialized"); }
};

TEST_F(ComponentAuthoringTest, AFileGivesTheSwitchThenTheComponentsListedFieldsInOrder) {
    const Engine::RegisteredType* type = Engine::TypeRegistry::Find("SampleSerialized");
    ASSERT_NE(type, nullptr);
    EXPECT_THAT(type->fieldNames,
                ElementsAre("add", "count", "weight", "label", "offset", "kind", "steps", "target"));
}

TEST_F(ComponentAuthoringTest, BindingPutsTheWholeComponentOnTheEntity) {
    Load("scenes/component_authoring");
    struct Case {
        const char* object;
        int count;
        float weight;
        const char* label;
        Engine::Vector3 offset;
        SampleKind kind;
        std::vector<int> steps;
        const char* target;
    };
    // /Set overrides every listed field, while /Unset shows the starting values: count 3 from the
    // defaults function and zero or empty for the rest. A null target stands for an empty
    // reference.
    const Case cases[] = {
        {"/Set", 7, 2.5f, "seven", {1.0f, 2.0f, 3.0f}, SampleKind::Fancy, {4, 5}, "/Set/Aim"},
        {"/Unset", 3, 0.0f, "", Engine::Vector3::zero, SampleKind::Plain, {}, nullptr},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.object);
        const Ecs::Entity entity = EntityOf(expected.object);
        // Fatal, since the component is read right after.
        ASSERT_TRUE(entity.HasComponent<SampleComp>());
        const SampleComp& comp = entity.GetComponent<SampleComp>();
        EXPECT_EQ(comp.count, expected.count);
        EXPECT_EQ(comp.weight, expected.weight);
        EXPECT_EQ(comp.label, expected.label);
        EXPECT_EQ(comp.offset, expected.offset);
        EXPECT_EQ(comp.kind, expected.kind);
        EXPECT_EQ(comp.steps, expected.steps);
        EXPECT_EQ(comp.target,
                  expected.target ? Object(expected.target) : Engine::Ref<Engine::SceneObject>());
        EXPECT_EQ(comp.hits, 5) << "a field outside the list keeps its start";
    }
}

TEST_F(ComponentAuthoringTest, AnAuthoringSwitchedOffAddsNothing) {
    Load("scenes/component_authoring");
    const Ecs::Entity entity = EntityOf("/Switched off");
    // The entity itself must exist; otherwise the missing component would prove nothing about the
    // switch.
    ASSERT_NE(entity, Ecs::Entity::Null);
    EXPECT_FALSE(entity.HasComponent<SampleComp>());
}

TEST_F(ComponentAuthoringTest, ACopyOfATemplateBindsWithTheTemplatesSettingsAndItsOwnReferences) {
    Load("scenes/component_authoring");
    const Engine::Ref<Engine::Template> sample =
        Engine::Resources::Load<Engine::Template>("templates/sample");
    ASSERT_TRUE(sample);
    // The entity comes from a template and not from the loaded scene, so no scene path is used to
    // find its object; the transform component leads to it instead.
    const Ecs::Entity entity = SceneObjectEntity::CreateEntity(World(), sample);
    const SampleComp& comp = entity.GetComponent<SampleComp>();
    EXPECT_EQ(comp.count, 2);
    EXPECT_EQ(comp.label, "copied");
    EXPECT_THAT(comp.steps, ElementsAre(8));
    const Engine::Ref<Engine::Transform> root = entity.GetComponent<Components::TransformComp>().transform;
    // Aim is looked up below the copy's own root, so a reference still pointing at the template's
    // object would not match.
    EXPECT_EQ(comp.target, root->Find("Aim")->sceneObject()) << "the reference points into the copy";
}

TEST_F(ComponentAuthoringTest, ABrokenSettingFailsTheLoadNamingTheObjectAndTheField) {
    struct Case {
        const char* scene;
        const char* message;
    };
    // Each scene has one mistake on /Broken: a misspelt field, a fraction where an integer
    // belongs, an enumerator that does not exist, and a reference to an object that does not
    // exist.
    const Case cases[] = {
        {"unknown_field", "/Broken: SampleSerialized.cuont: unknown field"},
        {"fraction_for_integer", "/Broken: SampleSerialized.count: expected an integer, got 1.5"},
        {"unknown_enumerator", "/Broken: SampleSerialized.kind: \"Plane\" is not one of Plain, Fancy"},
        {"missing_object", "/Broken: SampleSerialized.target: no object \"Aimm\""},
    };
    for (const Case& broken : cases) {
        SCOPED_TRACE(broken.scene);
        const std::string scene = std::string("scenes/authoring/") + broken.scene;
        try {
            driver_.LoadScene(scene);
            // Reached when no exception came; the failure is recorded and the loop goes on with
            // the next scene.
            ADD_FAILURE() << "the scene loaded";
        } catch (const SceneLoadError& error) {
            // For the first case the text to find begins
            // "assets/scenes/authoring/unknown_field.json: /Broken: SampleSerialized.cuont". A
            // substring match lets the message carry more around it.
            EXPECT_THAT(error.what(), ::testing::HasSubstr("assets/" + scene + ".json: " + broken.message));
        }
    }
}

}  // namespace
}  // namespace Zelto::ZeltoEcsIntegration::Testing
