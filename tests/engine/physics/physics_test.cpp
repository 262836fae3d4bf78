/*
 * Checks the queries, layers, settings files and scene loads of the physics module. The query
 * tests share one row of colliders, whose faces give the expected distances by subtraction. The
 * layer tests read the project's settings, then replace them from temporary files and see that a
 * broken file leaves the old ones in force. The last tests write scene files, load them and step,
 * to check that components arrive with their values and that a repeated load plays out
 * identically.
 */
#include "engine/physics/physics.h"

#include "engine/assets/scene_manager.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/find.h"
#include "engine/scene/scene_object.h"
#include "tests/engine/physics/physics_test_fixture.h"
#include "tests/engine/scene/temp_assets.h"
#include "tests/support/assertion_failure.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// A row of colliders along +z from the origin, where a sphere surrounds the start.
class PhysicsQueries : public PhysicsTest {
  protected:
    // Unit boxes put the near faces at z = 2.5, 4.5 and 7.5, on which the distances below rest.
    // Gate is the only trigger, and only Far is given the House layer. Creation order matters as
    // well: Gate has to be the first box and come before Wall.
    PhysicsQueries() {
        MakeSphere("Around", {}, 1.0f);
        MakeBox("Gate", {0.0f, 0.0f, 3.0f}, Vector3::one, BodyKind::Static, true);
        MakeBox("Wall", {0.0f, 0.0f, 5.0f});
        MakeBox("Far", {0.0f, 0.0f, 8.0f})->SetLayer(Physics::NameToLayer("House"));
    }

    // Turns a miss into a name, so a table can expect it like a hit, and an assertion on the name
    // also proves that there is a hit to read.
    static std::string NameOf(const std::optional<RaycastHit>& hit) {
        return hit ? hit->collider->sceneObject()->name() : std::string("nothing");
    }
};

TEST_F(PhysicsQueries, SphereCastPassesOverWhatItStartsInAndFiltersByLayerAndTrigger) {
    struct Case {
        const char* name;
        Vector3 direction;
        float distance;
        LayerMask mask;
        QueryTriggerInteraction triggers;
        bool globalTriggers;
        const char* expected;
        float expectedDistance;
    };
    const Vector3 forward(0.0f, 0.0f, 1.0f);
    const LayerMask all = LayerMask::Everything();
    // The sphere's centre stops its radius of 0.1 short of a face: 2.5 - 0.1 = 2.4 for Gate, 4.4
    // for Wall and 7.4 for Far. A length of 2 ends before 2.4. An explicit trigger choice
    // overrides the global setting in either direction. Backwards there is just the sphere around
    // the start, which is passed over.
    const Case cases[] = {
        {"triggers by the global setting", forward, 20.0f, all, QueryTriggerInteraction::UseGlobal, true,
         "Gate", 2.4f},
        {"global setting off", forward, 20.0f, all, QueryTriggerInteraction::UseGlobal, false, "Wall", 4.4f},
        {"ignored by the query", forward, 20.0f, all, QueryTriggerInteraction::Ignore, true, "Wall", 4.4f},
        {"hit by the query", forward, 20.0f, all, QueryTriggerInteraction::Collide, false, "Gate", 2.4f},
        {"layer mask", forward, 20.0f, LayerMask::GetMask({"House"}), QueryTriggerInteraction::UseGlobal,
         true, "Far", 7.4f},
        {"too short", forward, 2.0f, all, QueryTriggerInteraction::UseGlobal, true, "nothing", 0.0f},
        {"zero length", forward, 0.0f, all, QueryTriggerInteraction::UseGlobal, true, "nothing", 0.0f},
        {"zero direction", {}, 20.0f, all, QueryTriggerInteraction::UseGlobal, true, "nothing", 0.0f},
        {"away from everything", -forward, 20.0f, all, QueryTriggerInteraction::UseGlobal, true, "nothing",
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Physics::SetQueriesHitTriggers(c.globalTriggers);
        const std::optional<RaycastHit> hit =
            Physics::SphereCast({}, 0.1f, c.direction, c.distance, c.mask, c.triggers);
        EXPECT_EQ(NameOf(hit), c.expected);
        if (hit) {
            EXPECT_NEAR(hit->distance, c.expectedDistance, 1e-3f);
            EXPECT_NEAR(hit->point.z, c.expectedDistance + 0.1f, 1e-3f) << "on the collider's face";
        }
    }
}

// The direction has length 2, yet the distance comes out as 4.5, the way to Wall's face in world
// units, and not as 2.25 multiples of the direction.
TEST_F(PhysicsQueries, RaycastGivesThePointNormalAndDistance) {
    const std::optional<RaycastHit> hit =
        Physics::Raycast({0.0f, 0.2f, 0.0f}, {0.0f, 0.0f, 2.0f}, 100.0f, LayerMask::Everything(),
                         QueryTriggerInteraction::Ignore);
    ASSERT_EQ(NameOf(hit), "Wall") << "the sphere it starts in is passed over";
    EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-4f);
    EXPECT_NEAR(hit->point.y, 0.2f, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
    EXPECT_FALSE(hit->rigidbody);
    EXPECT_EQ(NameOf(Physics::Raycast({}, {0.0f, 0.0f, 1.0f})), "Gate");
    EXPECT_EQ(NameOf(Physics::Raycast({}, {})), "nothing");
}

// A radius of 0.5 around z = 4 just touches Gate's face at 3.5 and Wall's at 4.5, and touching
// counts. At 0.4 the sphere reaches from 3.6 to 4.4 and finds neither.
TEST_F(PhysicsQueries, OverlapSphereListsTouchingCollidersInCreationOrder) {
    std::vector<std::string> names;
    for (const Ref<Collider>& collider : Physics::OverlapSphere({0.0f, 0.0f, 4.0f}, 0.5f)) {
        names.push_back(collider->sceneObject()->name());
    }
    EXPECT_THAT(names, ElementsAre("Gate", "Wall"));
    EXPECT_EQ(Physics::OverlapSphere({0.0f, 0.0f, 4.0f}, 0.5f, LayerMask::Everything(),
                                     QueryTriggerInteraction::Ignore)
                  .size(),
              1U);
    EXPECT_TRUE(Physics::OverlapSphere({0.0f, 0.0f, 4.0f}, 0.4f).empty());
}

// False is a promise that no cast inside the box hits, while true is only a maybe. The table's
// false cases are therefore checked against a real cast as well.
TEST_F(PhysicsQueries, MayHitInsideIsFalseOnlyWhereNoCastCouldHit) {
    struct Case {
        const char* name;
        Vector3 min;
        Vector3 max;
        LayerMask mask;
        QueryTriggerInteraction triggers;
        bool expected;
    };
    const LayerMask all = LayerMask::Everything();
    const LayerMask house = LayerMask::GetMask({"House"});
    const Vector3 side(0.2f, 0.2f, 0.0f);
    const Case cases[] = {
        {"around the wall", Vector3(0.0f, 0.0f, 4.8f) - side, Vector3(0.0f, 0.0f, 5.2f) + side, all,
         QueryTriggerInteraction::UseGlobal, true},
        {"between the gate and the wall", Vector3(0.0f, 0.0f, 3.7f) - side, Vector3(0.0f, 0.0f, 4.3f) + side,
         all, QueryTriggerInteraction::UseGlobal, false},
        {"the far box, not in the mask", Vector3(0.0f, 0.0f, 7.8f) - side, Vector3(0.0f, 0.0f, 8.2f) + side,
         LayerMask::GetMask({"Default"}), QueryTriggerInteraction::UseGlobal, false},
        {"the far box, in the mask", Vector3(0.0f, 0.0f, 7.8f) - side, Vector3(0.0f, 0.0f, 8.2f) + side,
         house, QueryTriggerInteraction::UseGlobal, true},
        {"the gate, triggers ignored", Vector3(0.0f, 0.0f, 2.8f) - side, Vector3(0.0f, 0.0f, 3.2f) + side,
         all, QueryTriggerInteraction::Ignore, false},
        {"the gate, triggers hit", Vector3(0.0f, 0.0f, 2.8f) - side, Vector3(0.0f, 0.0f, 3.2f) + side, all,
         QueryTriggerInteraction::Collide, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Physics::MayHitInside(c.min, c.max, c.mask, c.triggers), c.expected);
        if (!c.expected) {
            // A cast through the box's middle, its sphere inside the box, finds nothing either.
            const Vector3 from((c.min.x + c.max.x) * 0.5f, (c.min.y + c.max.y) * 0.5f, c.min.z + 0.1f);
            // For z from 3.7 to 4.3 the cast starts at 3.8 and runs 0.4 to 4.2, so the sphere of
            // 0.1 just stays inside the box at both ends.
            const float length = c.max.z - c.min.z - 0.2f;
            EXPECT_FALSE(Physics::SphereCast(from, 0.1f, {0.0f, 0.0f, 1.0f}, length, c.mask, c.triggers));
        }
    }
}

// Moving a transform does not move its collider for queries until a step has run. Before it both
// queries still find Gate around z = 3; after it Gate is at 30, behind Wall.
TEST_F(PhysicsQueries, SeeCollidersAtTheirPoseOfTheLastStep) {
    const Ref<SceneObject> wall = FindFirstActive<BoxCollider>()->sceneObject();
    ASSERT_EQ(wall->name(), "Gate");
    wall->transform()->SetPosition({0.0f, 0.0f, 30.0f});
    EXPECT_EQ(NameOf(Physics::Raycast({}, {0.0f, 0.0f, 1.0f})), "Gate");
    EXPECT_TRUE(Physics::MayHitInside({-0.2f, -0.2f, 2.8f}, {0.2f, 0.2f, 3.2f}));
    Steps();
    EXPECT_EQ(NameOf(Physics::Raycast({}, {0.0f, 0.0f, 1.0f})), "Wall");
    EXPECT_FALSE(Physics::MayHitInside({-0.2f, -0.2f, 2.8f}, {0.2f, 0.2f, 3.2f}));
}

using PhysicsLayers = PhysicsTest;

TEST_F(PhysicsLayers, ComeFromTheProjectSettings) {
    EXPECT_EQ(Physics::NameToLayer("Default"), 0);
    EXPECT_EQ(Physics::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(Physics::NameToLayer("NonVisible"), 14);
    EXPECT_EQ(Physics::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(Physics::NameToLayer(""), -1);
    EXPECT_EQ(Physics::LayerToName(14), "NonVisible");
    EXPECT_EQ(Physics::LayerToName(3), "");
    EXPECT_EQ(Physics::LayerToName(32), "");
    // An unknown name adds no bit: 1 for Default and 1024 for House make 1025.
    EXPECT_EQ(LayerMask::GetMask({"Default", "House", "Nowhere"}).value(), (1U << 0) | (1U << 10));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(14, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 8));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 32)) << "no such layer collides";
}

#ifndef NDEBUG
// Reading the matrix with a bad layer number gets an answer, but changing it fails an assertion,
// which surfaces here as an exception. The test is therefore built only where NDEBUG is not
// defined.
TEST_F(PhysicsLayers, MatrixChangesNeedLayersThatExist) {
    EXPECT_THROW(Physics::IgnoreLayerCollision(0, 32), Zelto::TestSupport::AssertionFailure);
    EXPECT_THROW(Physics::IgnoreLayerCollision(-1, 0), Zelto::TestSupport::AssertionFailure);
}
#endif

// A layer's number is its place in the list, so Road, the third entry, is 2. Loading replaces the
// whole set, which is why NonVisible is gone.
TEST_F(PhysicsLayers, LoadFromASettingsFileOrKeepTheOldOnesWithAnError) {
    const TempAssets assets;
    assets.Write("settings/good",
                 R"({"layers": ["Default", "", "Road"], "ignoredCollisions": [["Road", "Road"]]})");
    ASSERT_TRUE(Physics::LoadSettings("settings/good"));
    EXPECT_EQ(Physics::NameToLayer("Road"), 2);
    EXPECT_EQ(Physics::NameToLayer("NonVisible"), -1);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(2, 2));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 2));

    struct Case {
        const char* name;
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"unknown layer in a pair", R"({"layers": ["Default"], "ignoredCollisions": [["Default", "Sky"]]})",
         R"(assets/settings/broken.json: ignoredCollisions[0]: no layer named "Sky")"},
        {"not a pair", R"({"layers": ["Default"], "ignoredCollisions": [["Default"]]})",
         "assets/settings/broken.json: ignoredCollisions[0]: expected two layer names, got 1"},
        {"a name twice", R"({"layers": ["Default", "A", "A"]})",
         R"(assets/settings/broken.json: layers[2]: a second layer named "A")"},
        {"too many layers",
         R"({"layers": [)"
         R"("","","","","","","","","","","","","","","","","","","","","","","","","","","","","","","","","x"]})",
         "assets/settings/broken.json: layers: more than 32 layers"},
        {"unknown key", R"({"layer": []})", "broken.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // c is a reference into the array, so the pointer difference is its index, and each case
        // gets a file of its own.
        const std::string name = std::string("settings/broken_") + std::to_string(&c - cases);
        assets.Write(name, c.text);
        const LogCapture log;
        EXPECT_FALSE(Physics::LoadSettings(name));
        ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1U);
        std::string expected = c.error;
        const std::size_t at = expected.find("broken");
        // The table says broken, while the files are called broken_0 and so on. The first match,
        // six letters long, is swapped for the real name, so broken.json becomes broken_1.json for
        // the second case.
        expected.replace(at, 6, name.substr(name.find('/') + 1));
        EXPECT_THAT(log.Messages(LogLevel::Error).front(), HasSubstr(expected));
        EXPECT_EQ(Physics::NameToLayer("Road"), 2) << "the settings in force stay";
    }
    const LogCapture log;
    EXPECT_FALSE(Physics::LoadSettings("settings/none"));
    EXPECT_THAT(log.Messages(LogLevel::Error),
                ElementsAre("assets/settings/none.json: no physics settings file"));
}

TEST_F(PhysicsLayers, NameLayersInSceneFilesAndSceneLoadsSwitchSimulationOn) {
    const TempAssets assets;
    assets.Write("scenes/yard", R"({"objects": [
        {"name": "Crate", "layer": "Ragdoll", "position": [0, 3, 0], "components": [
            {"type": "Rigidbody", "mass": 4, "drag": 0.5, "constraints": "FreezeRotation",
             "collisionDetectionMode": "ContinuousDynamic"},
            {"type": "BoxCollider", "size": [2, 1, 1], "isTrigger": false}]},
        {"name": "Ball", "components": [{"type": "SphereCollider", "radius": 2, "center": [0, 1, 0]}]}
    ]})");
    // Switched off first, so that finding it on again proves the load did it.
    Physics::SetAutoSimulation(false);
    (void)SceneManager::LoadSceneAsync("scenes/yard");
    // The load is asynchronous and its result is dropped; stepping lets it finish before the scene
    // is searched.
    Steps();
    EXPECT_TRUE(Physics::autoSimulation());
    const Ref<Rigidbody> body = FindFirstActive<Rigidbody>();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->sceneObject()->layer(), 13);
    EXPECT_EQ(body->mass, 4.0f);
    EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(body->collisionDetectionMode, CollisionDetectionMode::ContinuousDynamic);
    EXPECT_EQ(body->sceneObject()->GetBehaviour<BoxCollider>()->size, Vector3(2.0f, 1.0f, 1.0f));
    const Ref<SphereCollider> ball = FindFirstActive<SphereCollider>();
    // The ball's object has no position in the file, so its bounds are centred on the collider's
    // own offset of 1 in y, and a radius of 2 gives an edge of 4.
    EXPECT_EQ(ball->bounds().center, Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(ball->bounds().size(), Vector3(4.0f, 4.0f, 4.0f));
}

using PhysicsSceneLoads = PhysicsTest;

TEST_F(PhysicsSceneLoads, ASceneLoadedAgainPlaysAsItDidTheFirstTime) {
    // A tower of crates that topples: crates meet several others at once and pairs begin and end, so
    // the order in which Bullet finds and drops pairs shows in where the crates come to rest.
    std::string crates;
    for (int i = 0; i < 16; ++i) {
        std::ostringstream crate;
        // x cycles through 0, 0.3 and 0.6, z alternates between 0 and 0.2, and each crate is 1.05
        // higher than the last with 11 more in its rotation about y. Crate 4 gets position 0.3,
        // 4.8, 0 and rotation 44. The leading comma joins it to the entry before it.
        crate << R"(, {"name": "Crate", "position": [)" << 0.3 * (i % 3) << ", " << 0.6 + 1.05 * i << ", "
              << 0.2 * (i % 2) << R"(], "rotation": [0, )" << 11 * i
              << R"(, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]})";
        crates += crate.str();
    }
    const TempAssets assets;
    assets.Write("scenes/tower", R"({"objects": [{"name": "Ground", "position": [0, -0.5, 0], )"
                                 R"("components": [{"type": "BoxCollider", "size": [40, 1, 40]}]})" +
                                     crates + "]}");
    // Where each crate is after 240 steps, after the first load and after the second.
    std::vector<std::string> plays(2);
    // No reset comes between the passes, so whatever the first play leaves behind in the physics
    // world could show in the second.
    for (std::string& poses : plays) {
        (void)SceneManager::LoadSceneAsync("scenes/tower");
        Steps(240);
        std::ostringstream text;
        // Nine significant digits are enough to tell two different floats apart, so the texts
        // match only if the poses do, with no tolerance.
        text.precision(9);
        for (const Ref<Rigidbody>& body : FindAllActive<Rigidbody>()) {
            const Vector3 position = body->position();
            const Quaternion rotation = body->rotation();
            text << position.x << ' ' << position.y << ' ' << position.z << ", " << rotation.x << ' '
                 << rotation.y << ' ' << rotation.z << ' ' << rotation.w << '\n';
        }
        poses = text.str();
    }
    // Without this, two empty results would compare equal. With it, the second play must have 16
    // bodies too, none left over from the first.
    ASSERT_EQ(std::count(plays[0].begin(), plays[0].end(), '\n'), 16) << plays[0];
    EXPECT_EQ(plays[1], plays[0]);
}

}  // namespace
}  // namespace Engine::Testing
