// The falls of the shipped riders and citizens, played headless through the game's own crash and hit
// handling in the scenes the window's look tests show them in (tests/fixtures/window/looks: a rider
// riding into a closed barrier, a citizen walking into a thrown newspaper), copied into a copy of the
// shipped assets with the ride or the citizen each row names.

#include "app/engine_setup.h"
#include "app/options.h"
#include "engine/anim/animator.h"
#include "engine/assets/async_operation.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/assets/template.h"
#include "engine/core/files.h"
#include "engine/core/random.h"
#include "engine/input/screen.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/find.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/services/analytics.h"
#include "engine/services/analytics_recorder.h"
#include "game/level_controller.h"
#include "game/levels/custom_scene_manager.h"
#include "game/ride/player_comp.h"
#include "game/targets/target_citizen_comp.h"
#include "integration/components/animator_comp.h"
#include "integration/components/destroy_out_of_screen_comp.h"
#include "integration/components/rigidbody_comp.h"
#include "integration/components/transform_comp.h"
#include "integration/scene_object_entity.h"
#include "lib/data/data_manager.h"
#include "tests/lib/temp_directory.h"
#include "tests/support/test_resets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Zelto::App {
namespace {

using Engine::Quaternion;
using Engine::Ref;
using Engine::Transform;
using Engine::Vector3;

constexpr int RandomSeed = 20;

const bool Registered = TestSupport::ResetBeforeEachTest([] {
    Engine::Files::ResetForTests();
    Engine::Screen::ResetForTests();
    ZeltoLib::DataManagement::DataManager::ResetForTests();
    Game::CustomSceneManager::ResetForTests();
});

/// The entity bound to a root object of the active scene that has component `C`, or the null entity.
template <class C>
Ecs::Entity RootEntityWith() {
    for (const Ref<Engine::SceneObject>& root : Engine::SceneGraph::ActiveScene()->GetRootObjects()) {
        const Ref<ZeltoEcsIntegration::SceneObjectEntity> binding =
            root->GetBehaviour<ZeltoEcsIntegration::SceneObjectEntity>();
        if (binding && binding->entity.IsAlive() && binding->entity.HasComponent<C>()) {
            return binding->entity;
        }
    }
    return Ecs::Entity::Null;
}

/// `point` in the space of `frame` (position and rotation, no scale).
Vector3 InFrame(const Transform& frame, Vector3 point) {
    return Quaternion::Inverse(frame.rotation()) * (point - frame.position());
}

class ShippedFalls : public ::testing::Test {
  protected:
    ShippedFalls() {
        InstallEngineModules();
        std::filesystem::copy(ZELTO_SHIPPED_ASSETS_DIR, assets_.path(),
                              std::filesystem::copy_options::recursive);
        std::filesystem::copy(ZELTO_FIXTURES_DIR "/window/looks", assets_.path() / "looks",
                              std::filesystem::copy_options::recursive);
        Engine::Resources::SetRoot(assets_.path().string());
        Engine::Files::SetPersistentDataPath(data_.path());
        Engine::Analytics::SetSink(std::make_unique<Engine::AnalyticsRecorder>());
        Engine::Screen::SetSize(Options::DefaultWidth, Options::DefaultHeight);
    }

    /// A text and what it is replaced by.
    struct Change {
        std::string_view from;
        std::string to;
    };

    /// Loads the look scene `scene` with `changes` made to its file, as a scene of its own named `name`
    /// (a scene once read is kept under its name).
    void Play(const std::string& scene, const std::string& name, std::initializer_list<Change> changes) {
        std::ifstream file(assets_.path() / "looks" / (scene + ".json"));
        std::stringstream text;
        text << file.rdbuf();
        std::string changed = text.str();
        for (const Change& change : changes) {
            const std::size_t at = changed.find(change.from);
            ASSERT_NE(at, std::string::npos) << change.from;
            changed.replace(at, change.from.size(), change.to);
        }
        assets_.Write("looks/" + name + ".json", changed);
        const Engine::AsyncOperation load = Engine::SceneManager::LoadSceneAsync("looks/" + name);
        Run(5);
        ASSERT_TRUE(load.succeeded()) << load.error();
    }

    /// A thrown newspaper at `position` falling at `velocity` (handed to physics, as after a throw).
    static void DropPaper(Vector3 position, Vector3 velocity) {
        const Ecs::Entity paper = ZeltoEcsIntegration::SceneObjectEntity::CreateEntity(
            Engine::FindFirstActive<ZeltoGame::LevelController>()->gameWorld(),
            Engine::Resources::Load<Engine::Template>("templates/newspaper"), position, Quaternion::identity);
        paper.AddComponent<ZeltoEcsIntegration::Components::DestroyOutOfScreenComp>().boundSize = {1, 1, 1};
        Engine::Rigidbody& body =
            *paper.GetComponent<ZeltoEcsIntegration::Components::RigidbodyComp>().engineRigidbody;
        body.isKinematic = false;
        body.SetVelocity(velocity);
    }

    static void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Engine::RunFrame(1.0f / 60.0f);
        }
    }

  private:
    ZeltoLib::Testing::TempDirectory assets_;
    ZeltoLib::Testing::TempDirectory data_;
};

/// The body that carries `object`: the nearest Rigidbody on it or above it, below `top`.
Ref<Engine::Rigidbody> CarrierOf(const Ref<Transform>& object, const Ref<Transform>& top) {
    for (Ref<Transform> at = object; at && at != top; at = at->parent()) {
        if (const Ref<Engine::Rigidbody> body = at->sceneObject()->GetBehaviour<Engine::Rigidbody>()) {
            return body;
        }
    }
    return {};
}

/// The largest angle a character joint lets its body turn from where it formed (its twist and both
/// swings at their limits), in degrees.
float WidestTurn(const Engine::CharacterJoint& joint) {
    const float twist = std::max(std::abs(joint.lowTwistLimit), std::abs(joint.highTwistLimit));
    return std::sqrt(twist * twist + joint.swing1Limit * joint.swing1Limit +
                     joint.swing2Limit * joint.swing2Limit);
}

/// A head on its joint: where it sits and how it turns on the body it hangs from, against its pose
/// there when the ragdoll was let go.
class Neck {
  public:
    Neck(Ref<Transform> head, Ref<Transform> body)
        : head_(std::move(head)),
          body_(std::move(body)),
          seat_(InFrame(*body_, head_->position())),
          rest_(Quaternion::Inverse(body_->rotation()) * head_->rotation()) {}

    /// How far the head's anchor has come off its place on the body.
    [[nodiscard]] float drift() const { return Vector3::Distance(InFrame(*body_, head_->position()), seat_); }
    /// How far the head has turned on the body, in degrees.
    [[nodiscard]] float turn() const {
        return Quaternion::Angle(rest_, Quaternion::Inverse(body_->rotation()) * head_->rotation());
    }

  private:
    Ref<Transform> head_;
    Ref<Transform> body_;
    Vector3 seat_;
    Quaternion rest_;
};

TEST_F(ShippedFalls, ACrashThrowsEveryRiderOffItsRideWithItsPartsOnItsBodies) {
    // Each ride's progress keeps its vehicle after the miss of the barrier's button.
    const struct {
        const char* ride;
        const char* progress;
    } rides[] = {{"onfoot", "0.5"}, {"bike", "2"}, {"car", "3"}, {"plane", "4"}};
    const Ref<Engine::Material> riderLooks[] = {
        Engine::Resources::Load<Engine::Material>("materials/game/uniform"),
        Engine::Resources::Load<Engine::Material>("materials/game/skin"),
        Engine::Resources::Load<Engine::Material>("materials/game/cap")};
    for (const auto& row : rides) {
        SCOPED_TRACE(row.ride);
        // The pushes' random shares from a generator of their own, so each row plays the same every run.
        Engine::Random::InitState(RandomSeed);
        Play("crash", row.ride, {{"\"upgradeValue\": 2", std::string("\"upgradeValue\": ") + row.progress}});
        const Ecs::Entity character = RootEntityWith<ZeltoGame::Components::PlayerComp>();
        ASSERT_FALSE(character.IsNull());
        const Ref<Transform> top =
            character.GetComponent<ZeltoEcsIntegration::Components::TransformComp>().transform;
        const Ref<Transform> ragdoll =
            character.GetComponent<ZeltoGame::Components::PlayerComp>().ragdollParent;
        const Ref<Engine::Animator> animator =
            character.GetComponent<ZeltoEcsIntegration::Components::AnimatorComp>().animator;
        ASSERT_TRUE(ragdoll && animator);

        // The rider's look (uniform, skin and cap), each part on a body of the ragdoll.
        struct Part {
            Ref<Transform> part;
            Ref<Engine::Rigidbody> body;
            Vector3 onBody;
        };
        std::vector<Part> parts;
        for (const Ref<Engine::MeshRenderer>& renderer :
             top->sceneObject()->GetBehavioursInChildren<Engine::MeshRenderer>()) {
            if (std::find(std::begin(riderLooks), std::end(riderLooks), renderer->sharedMaterial()) ==
                std::end(riderLooks)) {
                continue;
            }
            const Ref<Transform> part = renderer->transform();
            const Ref<Engine::Rigidbody> body = CarrierOf(part, top);
            EXPECT_TRUE(body && (body->transform() == ragdoll || body->transform()->IsChildOf(ragdoll)))
                << part->sceneObject()->name() << " rides on no body of the ragdoll";
            parts.push_back({part, body, {}});
        }
        ASSERT_GT(parts.size(), 5U);
        const Ref<Transform> torso = ragdoll->Find("Body");
        const Ref<Transform> head = ragdoll->Find("Head");
        ASSERT_TRUE(torso && head);
        const Ref<Engine::CharacterJoint> joint = head->sceneObject()->GetBehaviour<Engine::CharacterJoint>();
        ASSERT_TRUE(joint);

        int frames = 0;
        while (animator->enabled() && frames++ < 600) {
            Run(1);
        }
        ASSERT_FALSE(animator->enabled()) << "the rider never crashed into the barrier";
        const Vector3 seat = torso->position();
        for (Part& part : parts) {
            if (part.body) {
                part.onBody = InFrame(*part.body->transform(), part.part->position());
            }
        }
        const Neck neck(head, ragdoll);

        // Thrown off the ride within half a second, every part with its body, the head on its shoulders
        // for two and a half.
        for (int frame = 0; frame < 150; ++frame) {
            Run(1);
            ASSERT_LT(neck.drift(), joint->projectionDistance + 0.01f) << "frame " << frame;
            ASSERT_LT(neck.turn(), WidestTurn(*joint) + 5.0f) << "frame " << frame;
            if (frame == 29) {
                EXPECT_GT(Vector3::Distance(torso->position(), seat), 1.0f)
                    << "half a second after the crash";
                for (const Part& part : parts) {
                    if (part.body) {
                        EXPECT_LT(Vector3::Distance(InFrame(*part.body->transform(), part.part->position()),
                                                    part.onBody),
                                  1e-3f)
                            << part.part->sceneObject()->name() << " left its body";
                    }
                }
            }
        }
    }
}

TEST_F(ShippedFalls, AHitCitizenFallsAsOneFigureWithItsHeadOnItsShouldersAndStaysDown) {
    // The scene's paper lies where a throw lands it, at the walker's feet; a paper falling onto the
    // walker's head from before it enters its trigger from above, so the head is the body the hit pushes.
    const struct {
        const char* citizen;
        bool onTheHead;
    } rows[] = {
        {"citizen", false}, {"citizen_headphone", false}, {"citizen", true}, {"citizen_headphone", true}};
    int row = 0;
    for (const auto& [citizen, onTheHead] : rows) {
        SCOPED_TRACE(std::string(citizen) +
                     (onTheHead ? ", a paper falling onto its head" : ", a paper at its feet"));
        Play("citizen_fall", "row_" + std::to_string(row++),
             {{"templates/citizen\"", std::string("templates/") + citizen + "\""},
              {"[3.5, 0.06, 5.4]", onTheHead ? "[-20, 0.06, 5.4]" : "[3.5, 0.06, 5.4]"}});
        const Ecs::Entity figure = RootEntityWith<ZeltoGame::Components::TargetCitizenComp>();
        ASSERT_FALSE(figure.IsNull());
        const Ref<Transform> body =
            figure.GetComponent<ZeltoEcsIntegration::Components::TransformComp>().transform->Find("Model");
        ASSERT_TRUE(body);
        const Ref<Transform> head = body->Find("Head");
        ASSERT_TRUE(head);
        const Ref<Engine::CharacterJoint> joint = head->sceneObject()->GetBehaviour<Engine::CharacterJoint>();
        ASSERT_TRUE(joint);

        if (onTheHead) {
            DropPaper(head->position() + Vector3(0, 0.9f, -0.5f), {0, -3, 0});
        }
        int frames = 0;
        while (!figure.GetComponent<ZeltoGame::Components::TargetCitizenComp>().isHit && frames++ < 300) {
            Run(1);
        }
        ASSERT_TRUE(figure.GetComponent<ZeltoGame::Components::TargetCitizenComp>().isHit) << "never hit";
        const Neck neck(head, body);
        Vector3 down;
        Quaternion downTurn;
        for (int frame = 0; frame < 180; ++frame) {
            Run(1);
            ASSERT_LT(neck.drift(), joint->projectionDistance + 0.01f) << "frame " << frame;
            ASSERT_LT(neck.turn(), WidestTurn(*joint) + 5.0f) << "frame " << frame;
            ASSERT_GT(body->up().y, -0.5f) << "frame " << frame << ": turned over";
            if (frame == 89) {
                // A second and a half: down.
                EXPECT_LT(body->position().y, 0.6f);
                EXPECT_LT(std::abs(body->up().y), 0.5f) << "lying, not standing";
                down = body->position();
                downTurn = body->rotation();
            }
        }
        // Three seconds: still where it fell.
        EXPECT_LT(Vector3::Distance(body->position(), down), 0.1f);
        EXPECT_LT(Quaternion::Angle(body->rotation(), downTurn), 10.0f);
    }
}

}  // namespace
}  // namespace Zelto::App
