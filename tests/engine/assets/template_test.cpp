/*
 * Checks how templates are loaded and copied: nested instances, overrides, links between objects,
 * and a template that names itself. Each test loads a fixture file through Resources, inspects the
 * loaded root, then instantiates it and follows the links in the copy. The fixture sets up the
 * probe types and the assets root first, since the loads depend on both.
 */
#include "engine/assets/template.h"

#include "engine/assets/resources.h"
#include "engine/assets/type_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/engine/scene/probe.h"
#include "tests/engine/scene/recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::Calls;
using ::testing::ElementsAre;
using Testing::Linker;
using Testing::Probe;

// Gives an empty reference when Find has no match, so a caller can assert on it; `object` itself
// must not be null.
Ref<SceneObject> At(const Ref<SceneObject>& object, const char* name) {
    const Ref<Transform> child = object->transform()->Find(name);
    return child ? child->sceneObject() : Ref<SceneObject>();
}

class TemplateTest : public ::testing::Test {
  protected:
    TemplateTest() {
        TypeRegistry::Install(&Testing::RegisterProbeTypes);
        Resources::SetRoot(Testing::FixtureAssets());
    }
};

TEST_F(TemplateTest, ATemplateInstanceInsideATemplateIsACopyWithItsOverrides) {
    const Ref<Template> crowd = Resources::Load<Template>("templates/crowd");
    const Ref<Template> citizen = Resources::Load<Template>("templates/citizen");
    ASSERT_TRUE(crowd && citizen);

    const Ref<SceneObject> member = At(crowd->root(), "Member");
    ASSERT_TRUE(member);
    EXPECT_EQ(member->transform()->localPosition(), Vector3(5, 0, 0));
    // The override stays in the crowd's copy: the label reads "member" here while the citizen
    // template's own root keeps "citizen".
    EXPECT_EQ(member->GetBehaviour<Probe>()->label, "member");
    EXPECT_EQ(citizen->root()->GetBehaviour<Probe>()->label, "citizen");
    // The member's references point into the member, the leader's into the crowd's own copy.
    const Ref<Linker> memberLinker = member->GetBehaviour<Linker>();
    EXPECT_TRUE(memberLinker->object == At(member, "Model"));
    const Ref<Linker> leader = At(crowd->root(), "Leader")->GetBehaviour<Linker>();
    EXPECT_TRUE(leader->object == At(member, "Model"));
    EXPECT_TRUE(leader->peer == memberLinker);

    const Ref<SceneObject> copy = Instantiate(crowd);
    const Ref<Linker> copiedLeader = At(copy, "Leader")->GetBehaviour<Linker>();
    // Links are remapped on copying: the copied leader's peer is the copy's own member, not the
    // one inside the template.
    EXPECT_TRUE(copiedLeader->peer == At(copy, "Member")->GetBehaviour<Linker>());
    EXPECT_THAT(std::vector<std::string>(Calls().begin(), Calls().begin() + 4),
                ElementsAre("crowd.Awake", "crowd.OnEnable", "member.Awake", "member.OnEnable"));
}

TEST_F(TemplateTest, AFieldMayNameItsOwnTemplate) {
    const Ref<Template> spawner = Resources::Load<Template>("templates/spawner");

    ASSERT_TRUE(spawner);
    EXPECT_TRUE(spawner->root()->GetBehaviour<Linker>()->spawn == spawner);
    const Ref<SceneObject> copy = Instantiate(spawner);
    // A template reference is not remapped as object links are; the copy still names the asset
    // itself.
    EXPECT_TRUE(copy->GetBehaviour<Linker>()->spawn == spawner);
}

}  // namespace
}  // namespace Engine
