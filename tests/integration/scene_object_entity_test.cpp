/*
 * Covers how scene objects and entities are bound to each other and how that bond ends. Binding
 * happens at level start for the objects of a scene, or through the CreateEntity family and
 * BindToEntity for objects made at run time; ExpectBound then checks the result from both sides,
 * the SceneObjectEntity on the object and the TransformComp on the entity. ProbeSerialized and
 * MarkSerialized act as authoring behaviours whose components and shared log show in what order
 * things ran. BindingEndTest runs one body over three ways to end the bond, each performed by a
 * system in the middle of a frame.
 */
#include "integration/scene_object_entity.h"

#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/destroy.h"
#include "engine/scene/find.h"
#include "integration/components/transform_comp.h"
#include "integration/entity_extensions.h"
#include "integration/scene_object_entity_extensions.h"
#include "integration/systems/level_loading_system.h"
#include "tests/integration/support/integration_test.h"
#include "tests/integration/support/probe_serialized.h"
#include "tests/integration/support/probe_system.h"
#include "tests/support/assertion_failure.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Zelto::ZeltoEcsIntegration::Testing {
namespace {

using Components::TransformComp;
using ::testing::ElementsAre;

class SceneObjectEntityTest : public IntegrationTest {
  protected:
    static Engine::Ref<Engine::Template> Template(const char* name) {
        Engine::Ref<Engine::Template> loaded = Engine::Resources::Load<Engine::Template>(name);
        // Not an ASSERT, which can only leave a function that returns void; after a failure the
        // caller gets a null Ref.
        EXPECT_TRUE(loaded) << name;
        return loaded;
    }

    /// The binding of an object as the binding behaviour and the TransformComp see it.
    static void ExpectBound(const Engine::Ref<Engine::SceneObject>& object) {
        SCOPED_TRACE(object->name());
        const Engine::Ref<SceneObjectEntity> binding = object->GetBehaviour<SceneObjectEntity>();
        // A fatal check ends only this helper, not the calling test; it keeps the lines below from
        // reading a missing binding or a dead entity.
        ASSERT_TRUE(binding);
        ASSERT_TRUE(binding->entity.IsAlive());
        const TransformComp& link = binding->entity.GetComponent<TransformComp>();
        EXPECT_EQ(link.transform, object->transform());
        EXPECT_EQ(link.sceneObjectEntity, binding);
        EXPECT_EQ(EntityExtensions::GetSceneObject(binding->entity), object);
    }
};

TEST_F(SceneObjectEntityTest, LevelStartBindsTheActiveBindingsOfTheSceneInTwoPasses) {
    Load("scenes/binding");
    // The third object is active itself; it is its MarkSerialized that is switched off, so it is
    // bound like the others.
    for (const char* path : {"/Barrier", "/Barrier/Button", "/Switched off"}) {
        ExpectBound(Object(path));
    }
    // In search order; inactive objects and objects without a binding behaviour take no part.
    EXPECT_THAT(ProbeSerialized::Log(), ElementsAre("barrier", "button", "switched off"));
    // EntityOf accepts these because the behaviour is there; its null entity is what says that the
    // object was never bound. A missing behaviour would have failed the test.
    EXPECT_EQ(EntityOf("/Sleeping"), Ecs::Entity::Null);
    EXPECT_EQ(EntityOf("/Barrier/Sleeping child"), Ecs::Entity::Null);

    // Each side reads the other's entity, whichever was bound first.
    const Ecs::Entity barrier = EntityOf("/Barrier");
    const Ecs::Entity button = EntityOf("/Barrier/Button");
    // The log above puts barrier first, yet its probe already holds button's entity.
    // ProbeSerialized copies other->entity as it runs, so both entities have to be assigned in one
    // pass before any authoring starts in the next.
    EXPECT_EQ(barrier.GetComponent<ProbeComp>().other, button);
    EXPECT_EQ(button.GetComponent<ProbeComp>().other, barrier);
}

TEST_F(SceneObjectEntityTest, AuthoringRunsInAttachOrderAndSkipsThoseSwitchedOff) {
    Load("scenes/binding");
    const ProbeComp& button = EntityOf("/Barrier/Button").GetComponent<ProbeComp>();
    EXPECT_TRUE(button.sawTransform);
    EXPECT_TRUE(button.sawMark) << "a behaviour attached later sees what the earlier ones added";
    EXPECT_EQ(EntityOf("/Barrier/Button").GetComponent<MarkComp>().value, 7);

    const Ecs::Entity switchedOff = EntityOf("/Switched off");
    EXPECT_FALSE(switchedOff.HasComponent<MarkComp>());
    EXPECT_TRUE(switchedOff.HasComponent<ProbeComp>()) << "the others on the object still run";
}

TEST_F(SceneObjectEntityTest, RecursiveCopyBindsTheRootFirstThenItsActiveDescendantsDepthFirst) {
    Load("scenes/empty_level");
    const Ecs::Entity root = SceneObjectEntity::CreateEntityRecursive(World(), Template("templates/stack"));

    // Inner comes before Upper because Lower's subtree is finished before its sibling is taken;
    // Hidden is inactive and does not appear.
    EXPECT_THAT(ProbeSerialized::Log(), ElementsAre("stack", "lower", "inner", "upper"));
    const Engine::Ref<Engine::SceneObject> copy = EntityExtensions::GetSceneObject(root);
    EXPECT_EQ(copy->name(), "Stack");
    EXPECT_EQ(copy->GetBehaviour<SceneObjectEntity>()->entity, root);
    for (const char* child : {"Lower", "Lower/Inner", "Upper"}) {
        SCOPED_TRACE(child);
        Engine::Ref<Engine::Transform> transform = copy->transform();
        // Walks down by testing which names occur in the path, parents listed first: Lower/Inner
        // matches Lower and then Inner, Upper matches only itself.
        for (const char* name : {"Lower", "Inner", "Upper"}) {
            if (std::string(child).find(name) != std::string::npos) {
                transform = transform->Find(name);
            }
        }
        ExpectBound(transform->sceneObject());
        // Each probe's other is the copy's root entity, so the references were turned to the copy
        // and the root was bound before the authoring of its descendants ran.
        EXPECT_EQ(transform->sceneObject()
                      ->GetBehaviour<SceneObjectEntity>()
                      ->entity.GetComponent<ProbeComp>()
                      .other,
                  root);
    }
    EXPECT_EQ(copy->transform()->Find("Hidden")->sceneObject()->GetBehaviour<SceneObjectEntity>()->entity,
              Ecs::Entity::Null);
}

TEST_F(SceneObjectEntityTest, ArrayFormWritesEachEntityAtItsBindingsIndex) {
    Load("scenes/empty_level");
    const Engine::Ref<Engine::SceneObject> copy = Engine::Instantiate(Template("templates/stack"));
    const std::vector<Engine::Ref<SceneObjectEntity>> bindings =
        copy->GetBehavioursInChildren<SceneObjectEntity>();
    // One slot for each binding, filled by index, so the vector needs its full length before the
    // call.
    std::vector<Ecs::Entity> entities(bindings.size(), Ecs::Entity::Null);

    SceneObjectEntity::CreateEntityRecursive(World(), bindings, entities);

    for (std::size_t i = 0; i < bindings.size(); ++i) {
        EXPECT_EQ(bindings[i]->entity, entities[i]) << i;
        ExpectBound(bindings[i]->sceneObject());
    }
}

TEST_F(SceneObjectEntityTest, CreationFromTemplatesAndObjects) {
    Load("scenes/empty_level");
    const Engine::Ref<Engine::Template> crate = Template("templates/crate");
    const Engine::Vector3 position{1.0f, 2.0f, 3.0f};
    const Engine::Quaternion rotation = Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f);

    const Ecs::Entity empty = SceneObjectEntity::CreateEntity(World());
    ExpectBound(EntityExtensions::GetSceneObject(empty));
    EXPECT_EQ(EntityExtensions::GetParentTransform(empty), nullptr) << "a new root";

    const Ecs::Entity copied = SceneObjectEntity::CreateEntity(World(), crate);
    ExpectBound(EntityExtensions::GetSceneObject(copied));
    EXPECT_EQ(EntityExtensions::GetSceneObject(copied)->name(), "Crate");

    const Ecs::Entity placed = SceneObjectEntity::CreateEntity(World(), crate, position, rotation);
    ExpectBound(EntityExtensions::GetSceneObject(placed));
    EXPECT_EQ(EntityExtensions::GetTransform(placed)->position(), position);

    // The overloads that take an entity bind that one and make no new one; the entity in the
    // binding, or the returned value, must equal what was passed in.
    const Ecs::Entity given = World().NewEntity();
    SceneObjectEntity::CreateEntity(World(), given, crate);
    EXPECT_EQ(EntityExtensions::GetSceneObject(given)->GetBehaviour<SceneObjectEntity>()->entity, given);
    const Ecs::Entity givenPlaced = World().NewEntity();
    EXPECT_EQ(SceneObjectEntity::CreateEntity(World(), givenPlaced, crate, position, rotation), givenPlaced);
    EXPECT_EQ(EntityExtensions::GetTransform(givenPlaced)->position(), position);

    // Four copies of the crate ran their authoring: copied, placed, given and givenPlaced. The
    // entity made without a template adds no entry.
    EXPECT_THAT(ProbeSerialized::Log(), ElementsAre("crate", "crate", "crate", "crate"));
}

TEST_F(SceneObjectEntityTest, BindingAnObjectTwiceGivesItTwoEntitiesThatBothOwnIt) {
    Load("scenes/empty_level");
    const Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create("Twice");
    const Ecs::Entity first = SceneObjectEntityExtensions::BindToEntity(object, World());
    const Ecs::Entity second = SceneObjectEntity::BindSceneObjectToEntity(World(), object);

    EXPECT_NE(first, second);
    ASSERT_EQ(object->GetBehaviours<SceneObjectEntity>().size(), 2U);
    EXPECT_EQ(object->GetBehaviours<SceneObjectEntity>()[1]->entity, second);
    // Ending one bond takes the object, even while first is still bound to it; the destruction
    // shows only after the frame.
    second.Destroy();
    driver_.RunFrame();
    EXPECT_FALSE(object);
    EXPECT_TRUE(first.IsAlive()) << "the other entity lives on without its object";
}

TEST_F(SceneObjectEntityTest, BindingAnEntityThatIsBoundAlreadyIsRefused) {
    ZELTO_SKIP_WITHOUT_CHECKS();
    Load("scenes/empty_level");
    const Ecs::Entity bound = SceneObjectEntity::CreateEntity(World());
    EXPECT_THROW(SceneObjectEntity::CreateEntity(World(), bound, Template("templates/crate")),
                 Zelto::TestSupport::AssertionFailure);
}

/// What a test does to a bound entity in the frame step, and what is left afterwards.
struct EndingCase {
    const char* name;
    // A plain function pointer, which the lambdas in the case list convert to because they capture
    // nothing.
    void (*act)(Ecs::Entity entity);
    bool entityAlive;
    bool objectLeft;
};

/// Names the case in test listings.
void PrintTo(const EndingCase& c, std::ostream* out) {
    *out << c.name;
}

class BindingEndTest : public SceneObjectEntityTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(BindingEndTest, TakesTheObjectAtTheEndOfTheFrameUnlessUnbound) {
    const EndingCase& c = GetParam();
    // Keeps the probe idle while the scene loads, since Load runs a frame too; it is set once
    // button and entity are in hand.
    bool armed = false;
    bool presentInLateUpdate = false;
    // Has to be in place before Load brings the level up. The lambdas refer to locals of this
    // body, so those must outlive each frame that is run with them.
    TestLevelController::addSystems = [&](TestLevelController& level) {
        level.systemManager().AddSystem(std::make_unique<Systems::LevelLoadingSystem>(), 0);
        auto probe = std::make_unique<ProbeSystem>();
        probe->onUpdate = [&](ProbeSystem&) {
            if (armed) {
                c.act(EntityOf("/Barrier/Button"));
            }
        };
        probe->onLateUpdate = [&](ProbeSystem&) {
            if (!armed) {
                return;
            }
            const Engine::Ref<Engine::SceneObject> button = Object("/Barrier/Button");
            presentInLateUpdate = button && button->GetBehaviour<SceneObjectEntity>();
        };
        level.systemManager().AddSystem(std::move(probe), 0);
    };
    Load("scenes/binding");
    // Both handles are taken before the ending, as a lookup by path would fail once the object is
    // gone.
    const Engine::Ref<Engine::SceneObject> button = Object("/Barrier/Button");
    const Ecs::Entity entity = EntityOf("/Barrier/Button");

    armed = true;
    // One frame spans all three stages: act in the update, the look in the late update, and the
    // destruction at its end.
    driver_.RunFrame();

    EXPECT_TRUE(presentInLateUpdate) << "usable for the rest of the frame";
    EXPECT_EQ(entity.IsAlive(), c.entityAlive);
    EXPECT_EQ(static_cast<bool>(button), c.objectLeft);
    if (c.objectLeft) {
        EXPECT_FALSE(button->GetBehaviour<SceneObjectEntity>()) << "only the binding behaviour goes";
        EXPECT_TRUE(button->GetBehaviour<ProbeSerialized>());
        EXPECT_TRUE(button->GetBehaviour<MarkSerialized>());
    }
    EXPECT_TRUE(Object("/Barrier")) << "the parent's entity still owns it";
}

// The two flags vary apart: destroying the entity loses both, removing TransformComp loses only
// the object, and unbinding loses only the entity. The last argument turns name into the test's
// suffix, so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Endings, BindingEndTest,
    ::testing::Values(EndingCase{"DestroyingTheEntity", [](Ecs::Entity e) { e.Destroy(); }, false, false},
                      EndingCase{"RemovingTransformComp",
                                 [](Ecs::Entity e) { e.RemoveComponent<TransformComp>(); }, true, false},
                      EndingCase{"Unbinding", [](Ecs::Entity e) { SceneObjectEntityExtensions::Unbind(e); },
                                 false, true}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

TEST_F(SceneObjectEntityTest, ChildrenAndParentsOfAnEntitysObject) {
    Load("scenes/binding");
    const Ecs::Entity barrier = EntityOf("/Barrier");
    const Ecs::Entity button = EntityOf("/Barrier/Button");

    std::vector<std::string> names;
    const EntityExtensions::Children children = EntityExtensions::GetChildren(barrier);
    for (const Engine::Ref<Engine::Transform>& child : children) {
        names.push_back(child->sceneObject()->name());
    }
    // Inactive children count too: Sleeping child is listed though it was never bound.
    EXPECT_THAT(names, ElementsAre("Button", "Sleeping child"));
    EXPECT_EQ(EntityExtensions::GetFirstChildTransform(barrier), Object("/Barrier/Button")->transform());
    EXPECT_EQ(EntityExtensions::GetFirstChildSceneObject(barrier), Object("/Barrier/Button"));
    EXPECT_EQ(EntityExtensions::GetParentTransform(button), Object("/Barrier")->transform());
    EXPECT_EQ(EntityExtensions::GetParentSceneObject(button), Object("/Barrier"));
    EXPECT_EQ(EntityExtensions::GetParentTransform(barrier), nullptr);
}

}  // namespace
}  // namespace Zelto::ZeltoEcsIntegration::Testing
