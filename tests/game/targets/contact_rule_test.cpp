/*
 * Checks how a collider from a physics contact is turned into the entity it belongs to, and
 * whether that entity counts as a thrown newspaper or as the player. One test prepares newspapers
 * in different stages of a throw, along with a destroyed collider and a dead entity, then runs all
 * the ContactRule queries on each collider. The preparation order matters, since destroyed objects
 * linger until a frame ends.
 */
#include "game/targets/contact_rule.h"

#include "ecs/world/entity.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/scene/destroy.h"
#include "engine/scene/scene_object.h"
#include "game/throw/free_throw_comp.h"
#include "integration/entity_extensions.h"
#include "tests/game/support/targets_test.h"

#include <gtest/gtest.h>

#include <vector>

namespace ZeltoGame::Systems {
namespace {

using Zelto::Ecs::Entity;

class ContactRuleTest : public Testing::TargetsTest {
  protected:
    void SetUp() override { Load("scenes/targets_road"); }

    static Engine::Ref<Engine::Collider> ColliderOf(const Engine::Ref<Engine::SceneObject>& object) {
        return object->GetBehaviour<Engine::Collider>();
    }
    static Engine::Ref<Engine::Collider> ColliderOf(Entity entity) {
        return ColliderOf(Zelto::ZeltoEcsIntegration::EntityExtensions::GetSceneObject(entity));
    }
};

TEST_F(ContactRuleTest, NamesTheLiveEntityOfTheNearestBindingAndCountsOnlyThrownNewspapers) {
    // The reference is taken before the destruction, so it can later be passed in as a collider
    // that no longer exists.
    const Engine::Ref<Engine::Collider> destroyedCollider = ColliderOf(Object("/Fence"));
    Engine::Destroy(Engine::Ref<Engine::Behaviour>(destroyedCollider));
    BeginDrag();  // a newspaper in the hand, and the end of the frame for the fence's collider
    const Entity player = EntityOf("/Character");
    // Read after BeginDrag, as the touch is what puts a newspaper in the hand.
    const Entity held = Player().newspaperEntity;
    const Entity handedOver = PlaceNewspaper({0, 1, 5}, true);
    const Entity inFlight = PlaceNewspaper({0, 1, 6}, false);
    // The FreeThrowComp is what separates this one from neverThrown below, which is placed the
    // same way but must not count as thrown.
    inFlight.AddComponent<Components::FreeThrowComp>();
    const Entity neverThrown = PlaceNewspaper({0, 1, 7}, false);
    const Entity gone = PlaceNewspaper({0, 1, 8}, true);
    // Fetched while the entity is alive, because ColliderOf goes through the entity to reach its
    // object.
    const Engine::Ref<Engine::Collider> goneCollider = ColliderOf(gone);
    gone.Destroy();  // its object stays until the end of the frame

    struct Case {
        const char* name;
        Engine::Ref<Engine::Collider> collider;
        Entity entity;
        bool newspaper;
        bool player;
    };
    // The newspaper in the hand sits under the character, so two bindings lie above its collider;
    // the nearer one wins, and it is reported neither as the player nor as a thrown newspaper.
    const std::vector<Case> cases = {
        {"no collider", {}, Entity::Null, false, false},
        {"a destroyed collider", destroyedCollider, Entity::Null, false, false},
        {"no binding on the object or above", ColliderOf(Object("/Fence/Post")), Entity::Null, false, false},
        {"a binding whose entity is dead", goneCollider, Entity::Null, false, false},
        {"a body below the character's binding", ColliderOf(Object("/Character/Ragdoll/Head")), player, false,
         true},
        {"a body below a citizen's binding", ColliderOf(Object("/Citizen/Model/Head")), EntityOf("/Citizen"),
         false, false},
        {"the newspaper in the hand, bound below the character", ColliderOf(held), held, false, false},
        {"a newspaper in flight", ColliderOf(inFlight), inFlight, true, false},
        {"a newspaper handed to physics", ColliderOf(handedOver), handedOver, true, false},
        {"a newspaper never thrown", ColliderOf(neverThrown), neverThrown, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Entity entity = ContactRule::EntityOf(c.collider);
        EXPECT_EQ(entity, c.entity);
        // Compared separately so that a dead entity must come back as a real null and not as a
        // stale handle.
        EXPECT_EQ(entity.IsNull(), c.entity.IsNull());
        EXPECT_EQ(ContactRule::IsNewspaper(entity), c.newspaper);
        EXPECT_EQ(ContactRule::IsPlayer(entity), c.player);
        // NewspaperOf and PlayerOf join the lookup and the test: an entity of the wrong kind comes
        // back as Null, as with the citizen.
        EXPECT_EQ(ContactRule::NewspaperOf(c.collider), c.newspaper ? c.entity : Entity::Null);
        EXPECT_EQ(ContactRule::PlayerOf(c.collider), c.player ? c.entity : Entity::Null);
    }
}

}  // namespace
}  // namespace ZeltoGame::Systems
