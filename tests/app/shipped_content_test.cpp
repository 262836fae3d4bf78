// Every scene, template and data file the game ships, loaded through the loader with every content
// rule the programs run: a level that breaks one fails here naming its file and object.

#include "app/options.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/name_hash.h"
#include "engine/assets/async_operation.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/input/input_feed.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/destroy.h"
#include "engine/scene/find.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "game/level_controller.h"
#include "game/levels/level_list_scriptable.h"
#include "game/levels/resources_path.h"
#include "game/popups/game_ui_system.h"
#include "game/popups/popup_serialized.h"
#include "game/shared/animation_constants.h"
#include "game/targets/physics_obstacle_comp.h"
#include "game/targets/target_citizen_comp.h"
#include "integration/components/destroy_out_of_screen_comp.h"
#include "integration/components/rigidbody_comp.h"
#include "integration/scene_object_entity.h"
#include "lib/data/data_manager.h"
#include "tests/app/shipped_game.h"
#include "tests/lib/temp_directory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Zelto::App {
namespace {

const std::filesystem::path Shipped = ZELTO_SHIPPED_ASSETS_DIR;

/// The logical names of the JSON files below `folder` of the shipped assets, sorted.
std::vector<std::string> NamesUnder(const std::string& folder) {
    // Each name is the path relative to the assets folder without its extension, with forward
    // slashes on every platform: scenes/levels/level_01.json becomes scenes/levels/level_01. That
    // is the form the loader takes.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Shipped / folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            names.push_back(
                std::filesystem::relative(entry.path(), Shipped).replace_extension().generic_string());
        }
    }
    // Directory iteration has no fixed order. The comparison with the level list relies on this
    // sorting.
    std::sort(names.begin(), names.end());
    return names;
}

class ShippedContent : public Testing::ShippedGameTest {};

TEST_F(ShippedContent, EverySceneLoadsAndWakesWithinTheContentRules) {
    const std::vector<std::string> scenes = NamesUnder("scenes");
    // Without this check an empty folder would let the loop below pass without loading anything.
    ASSERT_THAT(scenes, ::testing::Contains("scenes/boot"));
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        // Made anew for each scene, so an error is reported under the scene that logged it.
        const Engine::LogCapture log;
        const Engine::AsyncOperation load = Engine::SceneManager::LoadSceneAsync(scene);
        // The load finishes within a frame, so one is run. Its zero length keeps game time from
        // passing while the scene's objects wake.
        Engine::RunFrame(0.0f);
        ASSERT_TRUE(load.isDone());
        EXPECT_TRUE(load.succeeded()) << load.error();
        EXPECT_THAT(log.Messages(Engine::LogLevel::Error), ::testing::IsEmpty());
    }
}

TEST_F(ShippedContent, EveryTemplateLoadsWithinTheContentRules) {
    std::vector<std::string> templates = NamesUnder("templates");
    // The loading popup is added by the path the game itself uses, so a wrong constant fails here
    // as well.
    templates.emplace_back(ResourcesPath::LoadingPopup);
    for (const std::string& name : templates) {
        SCOPED_TRACE(name);
        const Engine::LogCapture log;
        // A failed load gives an empty reference. The log is checked too, since a template might
        // load and still report an error.
        EXPECT_TRUE(Engine::Resources::Load<Engine::Template>(name));
        EXPECT_THAT(log.Messages(Engine::LogLevel::Error), ::testing::IsEmpty());
    }
}

TEST_F(ShippedContent, EveryClipLoads) {
    const std::vector<std::string> clips = NamesUnder("clips");
    // An empty list would make the loop below pass without testing a clip.
    ASSERT_THAT(clips, ::testing::Not(::testing::IsEmpty()));
    for (const std::string& name : clips) {
        SCOPED_TRACE(name);
        const Engine::LogCapture log;
        EXPECT_TRUE(Engine::Resources::Load<Engine::AnimationClip>(name));
        EXPECT_THAT(log.Messages(Engine::LogLevel::Error), ::testing::IsEmpty());
    }
}

TEST_F(ShippedContent, EveryStateTheGamePlaysAnimatesAClip) {
    // What the game plays: the rides (each controller's entry on layer 0), "Grab" and "Throw" on the
    // riders' layer 1, the citizens' walks, the barrier's opening, the markers' bob and the popups'
    // "Open" (the entry of their roots) and "Close", which goes on at once to the clip it blends into
    // from the pose the popup has.
    const struct {
        const char* controller;
        int layer;
        const char* state;
    } played[] = {
        {"animators/postman_onfoot", 0, "Cycle"}, {"animators/postman_onfoot", 1, "Grab"},
        {"animators/postman_onfoot", 1, "Throw"}, {"animators/postman_bike", 0, "Cycle"},
        {"animators/postman_bike", 1, "Grab"},    {"animators/postman_bike", 1, "Throw"},
        {"animators/postman_car", 0, "Cycle"},    {"animators/postman_car", 1, "Grab"},
        {"animators/postman_car", 1, "Throw"},    {"animators/postman_plane", 0, "Cycle"},
        {"animators/postman_plane", 1, "Grab"},   {"animators/postman_plane", 1, "Throw"},
        {"animators/citizen", 0, "Walking"},      {"animators/citizen_headphone", 0, "WalkingHeadphone"},
        {"animators/barrier", 0, "OpenDoor02"},   {"animators/arrow", 0, "arrowAnim"},
        {"animators/popup", 0, "Open"},
    };
    for (const auto& row : played) {
        SCOPED_TRACE(std::string(row.controller) + " " + row.state);
        const Engine::Ref<Engine::AnimatorController> controller =
            Engine::Resources::Load<Engine::AnimatorController>(row.controller);
        ASSERT_TRUE(controller);
        // Must hold before the layer is used as an index below.
        ASSERT_LT(row.layer, static_cast<int>(controller->layers().size()));
        // States are looked up by the hash of their name within one layer, and a negative index
        // means that there is no such state. The assertion after it therefore guards the indexing.
        const int state = controller->FindState(row.layer, Engine::NameHash(row.state));
        ASSERT_GE(state, 0);
        EXPECT_TRUE(controller->layers()[row.layer].states[state].clip);
    }

    // "Close" animates nothing itself: it leaves at once, cross-fading from the pose into the clip over
    // the clip's whole length. A closed popup's parts go ChildLifeTime after the click: the clip has
    // finished by then.
    const Engine::Ref<Engine::AnimatorController> popup =
        Engine::Resources::Load<Engine::AnimatorController>("animators/popup");
    ASSERT_TRUE(popup);
    const int close = popup->FindState(0, Engine::NameHash(ZeltoGame::UI::GameUISystem::CloseAnim));
    ASSERT_GE(close, 0);
    const Engine::AnimatorController::State& closeState = popup->layers()[0].states[close];
    EXPECT_FALSE(closeState.clip);
    // Exactly one way out, so the front transition read next exists and nothing else can compete
    // with it.
    ASSERT_EQ(closeState.transitions.size(), 1U);
    const Engine::AnimatorController::Transition& onward = closeState.transitions.front();
    // An exit time of 0 without conditions lets the state be left as soon as it is entered.
    EXPECT_TRUE(onward.hasExitTime && onward.exitTime == 0.0f && onward.conditions.empty());
    // The transition names its target by index into the states of the same layer.
    const Engine::AnimatorController::State& closing = popup->layers()[0].states[onward.to];
    ASSERT_TRUE(closing.clip);
    EXPECT_EQ(onward.duration, closing.length) << "the blend from the pose lasts the whole clip";
    // If the clip were longer than this time, the popup's parts would be removed while still
    // shrinking.
    EXPECT_LE(closing.length, ZeltoGame::UI::GameUISystem::ChildLifeTime);
}

TEST_F(ShippedContent, TheLevelListNamesEveryLevelSceneOnceAndEnoughForEndlessPlay) {
    const Engine::Ref<LevelListScriptable> list =
        Engine::Resources::Load<LevelListScriptable>(ResourcesPath::DefLevelList);
    ASSERT_TRUE(list);
    // Past the end of the list the game replays the levels from the eleventh on.
    EXPECT_GE(list->levels.size(), 12u);
    std::vector<std::string> listed;
    for (const auto& level : list->levels) {
        listed.push_back(level.scenePath);
        EXPECT_TRUE(Engine::SceneManager::SceneExists(listed.back())) << listed.back();
    }
    std::sort(listed.begin(), listed.end());
    // Both lists are sorted, so their order in the game does not matter here. A level file left
    // out of the list, a level listed twice or a path without a file makes them differ.
    EXPECT_EQ(listed, NamesUnder("scenes/levels"));
}

TEST_F(ShippedContent, AShippedLevelWithoutWhatAPlayerNeedsFailsNamingIt) {
    // The changes go into a temporary copy of the assets, so the shipped files stay as they are.
    // It is declared first and so outlives the loads that read from it.
    const ZeltoLib::Testing::TempDirectory copy;
    std::filesystem::copy(Shipped, copy.path(), std::filesystem::copy_options::recursive);
    Engine::Resources::SetRoot(copy.path().string());
    const std::vector<std::uint8_t> bytes =
        ZeltoLib::Testing::ReadBytes(copy.path() / "scenes/levels/level_01.json");
    const std::string level(bytes.begin(), bytes.end());
    // Each row replaces one piece of the first level's text, and the message is the expected end
    // of the load error. The pieces must match the file character for character, spaces included.
    // The rows take away the finish, move a house from z 30 to z -5, behind the start, and set all
    // 32 bits of the camera's culling mask, which brings in the layer that must stay out.
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {R"("template": "templates/finish")", R"("template": "templates/tree")",
         "/Level: the level has no finish (FinishSerialized), so it never ends"},
        {R"("name": "House 1", "position": [6.5, 0, 30])", R"("name": "House 1", "position": [6.5, 0, -5])",
         "/House 1: a target must lie ahead of the character's start (a larger z), or it costs at once"},
        {R"({"template": "templates/main_camera"})",
         R"({"template": "templates/main_camera", "overrides": {"Camera": {"cullingMask": 4294967295}}})",
         "/Main Camera: Camera.cullingMask: the main camera must leave the layer \"NonVisible\" out"},
    };
    for (const auto& change : cases) {
        SCOPED_TRACE(change.message);
        // Starts from the unchanged level each time, so that exactly one rule is broken per case.
        std::string text = level;
        const std::size_t at = text.find(change.from);
        // Stops when the level's text no longer holds the piece. Replacing at npos would throw
        // instead of naming the case.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string_view(change.from).size(), change.to);
        copy.Write("scenes/changed.json", text);
        const Engine::LogCapture log;
        const Engine::AsyncOperation load = Engine::SceneManager::LoadSceneAsync("scenes/changed");
        Engine::RunFrame(0.0f);
        // The whole error text is compared, so it must name the file and the object as well as the
        // rule.
        EXPECT_EQ(load.error(), std::string("SceneManager: cannot load scene \"scenes/changed\": "
                                            "assets/scenes/changed.json: ") +
                                    change.message);
    }
}

/// A shipped level (the first unless told), running at 60 frames a second on the default screen.
class ShippedLevel : public ShippedContent {
  protected:
    // GoogleTest's fatal assertions cannot be used in a constructor, so a failed load is recorded
    // here and the test body still runs.
    explicit ShippedLevel(const char* scene = "scenes/levels/level_01") {
        const Engine::AsyncOperation load = StartScene(scene, Options::DefaultWidth, Options::DefaultHeight);
        EXPECT_TRUE(load.succeeded()) << load.error();
    }
    // Searches afresh on each call and is empty when no popup is active, so the tests also use it
    // to ask whether one is open.
    static Engine::Ref<ZeltoGame::UI::PopupSerialized> Popup() {
        return Engine::FindFirstActive<ZeltoGame::UI::PopupSerialized>();
    }
    /// A thrown newspaper falling from `position` (handed to physics, as after a real throw).
    static void DropNewspaper(Engine::Vector3 position) {
        // The newspaper becomes an entity in the running level's own world, so the game's systems
        // deal with it as with a thrown one.
        const Ecs::Entity newspaper = ZeltoEcsIntegration::SceneObjectEntity::CreateEntity(
            Engine::FindFirstActive<ZeltoGame::LevelController>()->gameWorld(),
            Engine::Resources::Load<Engine::Template>("templates/newspaper"), position,
            Engine::Quaternion::identity);
        newspaper.AddComponent<ZeltoEcsIntegration::Components::DestroyOutOfScreenComp>().boundSize = {1, 1,
                                                                                                       1};
        Engine::Rigidbody& body =
            *newspaper.GetComponent<ZeltoEcsIntegration::Components::RigidbodyComp>().engineRigidbody;
        // The body is made dynamic first, so that physics moves it with the velocity set next, 4
        // units a second straight down.
        body.isKinematic = false;
        body.SetVelocity({0, -4, 0});
    }
};

TEST_F(ShippedLevel, TheHudsPauseButtonPausesPlayUntilATapClosesItsPopup) {
    // Makes sure that the popup found later was opened by the tap.
    ASSERT_FALSE(Popup());

    // The pause button's centre: 40 + 65 reference pixels in from the top right corner, at half scale.
    Engine::InputFeed::Tap({Options::DefaultWidth - 52.5f, Options::DefaultHeight - 57.5f});
    // Two frames let the tap reach the button and the popup come up.
    Run(2);
    ASSERT_TRUE(Popup()) << "the pause popup opened";
    EXPECT_EQ(Popup()->sceneObject()->name(), "Pause Popup");
    EXPECT_FALSE(Engine::Physics::autoSimulation()) << "play paused";

    Engine::InputFeed::Tap({270, 300});
    // A second of frames, which covers both the closing and the half second after which play goes
    // on.
    Run(60);
    EXPECT_FALSE(Popup()) << "closed by the tap";
    EXPECT_TRUE(Engine::Physics::autoSimulation()) << "play goes on half a second after";
}

TEST_F(ShippedLevel, TheSettingsButtonsPopupSwitchesTheSoundOffAndSavesIt) {
    // The settings button's centre, 40 + 65 reference pixels in from the top left corner.
    Engine::InputFeed::Tap({52.5f, Options::DefaultHeight - 57.5f});
    Run(2);
    ASSERT_TRUE(Popup());
    EXPECT_EQ(Popup()->sceneObject()->name(), "Settings Popup");
    // The sound must be on beforehand, or the check after the tap would prove nothing. The default
    // of true makes an unsaved setting count as on, so only a stored false can pass later.
    ASSERT_TRUE(ZeltoLib::DataManagement::DataManager::GetBool("SoundOn", true));

    // The sound switch's row, 40 reference pixels above the panel's centre, which sits 130 below the
    // screen's.
    Engine::InputFeed::Tap({270, 435});
    Run(30);
    EXPECT_FALSE(ZeltoLib::DataManagement::DataManager::GetBool("SoundOn", true));
    EXPECT_TRUE(Popup()) << "the switch keeps the popup open";
}

TEST_F(ShippedLevel, APopupGrowsInOverItsFadingBackdropAndShrinksAwayWhenClosed) {
    Engine::InputFeed::Tap({Options::DefaultWidth - 52.5f, Options::DefaultHeight - 57.5f});
    Run(2);
    ASSERT_TRUE(Popup());
    const Engine::Ref<Engine::SceneObject> root = Popup()->sceneObject();
    const Engine::Ref<Engine::Transform> panel = root->transform()->Find("Panel");
    const Engine::Ref<Engine::Image> backdrop = root->GetBehaviour<Engine::Image>();
    // Both references are read in every later step, so the test stops if either is missing.
    ASSERT_TRUE(panel && backdrop);

    // Six frames after the tap, a tenth of a second, the opening must be under way and not yet
    // over. A much shorter opening clip would break the checks that follow.
    Run(4);
    const float growing = panel->localScale().x;
    const float fadingIn = backdrop->color.a;
    EXPECT_GT(growing, 0.0f);
    EXPECT_LT(growing, 1.0f) << "a few frames in, the panel is still growing to its size";
    // The panel must grow evenly in both directions, without being stretched.
    EXPECT_FLOAT_EQ(panel->localScale().y, growing);
    // Half a second more is enough for the opening to finish. The backdrop's alpha is then taken
    // as the value that closing must go below.
    Run(30);
    EXPECT_FLOAT_EQ(panel->localScale().x, 1.0f) << "open: the panel at its size";
    const float open = backdrop->color.a;
    EXPECT_GT(open, fadingIn) << "the backdrop faded in";

    Engine::InputFeed::Tap({270, 300});
    Run(10);
    // Ten frames into the closing the popup must still exist, since the panel and the backdrop
    // read next belong to it.
    ASSERT_TRUE(Popup());
    EXPECT_LT(panel->localScale().x, 1.0f) << "closing: the panel shrinks away";
    EXPECT_LT(backdrop->color.a, open) << "closing: the backdrop fades out";
}

TEST_F(ShippedLevel, EveryRiderWindsUpOnGrabAndThrowsForwardBackToRest) {
    for (const char* rider : {"templates/player_onfoot", "templates/player_bike", "templates/player_car",
                              "templates/player_plane"}) {
        SCOPED_TRACE(rider);
        const Engine::Ref<Engine::SceneObject> copy = Engine::Instantiate(
            Engine::Resources::Load<Engine::Template>(rider), {30, 0, 0}, Engine::Quaternion::identity);
        const Engine::Ref<Engine::Transform> model = copy->transform()->Find("Model");
        // Each step looks further only when its parent was found, so a missing part anywhere in
        // the chain ends as an empty reference. The one assertion on the fist and the hand then
        // covers the whole chain.
        const Engine::Ref<Engine::Transform> ragdoll = model ? model->Find("Ragdoll") : nullptr;
        const Engine::Ref<Engine::Transform> shoulder = ragdoll ? ragdoll->Find("Shoulder R") : nullptr;
        const Engine::Ref<Engine::Transform> arm = shoulder ? shoulder->Find("Arm R") : nullptr;
        const Engine::Ref<Engine::Transform> fist = arm ? arm->Find("Fist") : nullptr;
        // The hand hangs from the shoulder beside the arm, not below it, so it does not inherit
        // the arm's movement. That is why its distance to the fist has to be checked.
        const Engine::Ref<Engine::Transform> hand = shoulder ? shoulder->Find("Hand") : nullptr;
        ASSERT_TRUE(fist && hand);
        const Engine::Ref<Engine::Animator> animator = model->sceneObject()->GetBehaviour<Engine::Animator>();
        ASSERT_TRUE(animator);
        // One frame lets the animator set its entry pose before the arm's rest rotation is read.
        Run(1);
        const Engine::Quaternion rest = arm->localRotation();
        // The paper in the hand goes with the fist but stays level with the rider, so it leaves the hand
        // the same way whatever the arm's pose at the release.
        const auto handFollowsTheFist = [&](int frames) {
            for (int frame = 0; frame < frames; ++frame) {
                Run(1);
                // A fatal assertion inside a lambda leaves only the lambda, so after a failure the
                // remaining steps for this rider still run. The checks allow 0.1 units of distance
                // and half a degree of rotation.
                ASSERT_LT(Engine::Vector3::Distance(hand->position(), fist->position()), 0.1f)
                    << "frame " << frame;
                ASSERT_LT(Engine::Quaternion::Angle(hand->rotation(), model->rotation()), 0.5f)
                    << "frame " << frame;
            }
        };

        // Layer 1 carries the arm's actions, while the ride goes on in layer 0.
        animator->Play(AnimationConstants::GrabState, 1);
        handFollowsTheFist(30);
        EXPECT_GT(hand->position().y, shoulder->position().y + 0.2f)
            << "wound up: the paper over the shoulder";

        animator->Play(AnimationConstants::ThrowState, 1);
        // Six frames are a tenth of a second, early enough to catch the arm still in front of the
        // shoulder.
        handFollowsTheFist(6);
        EXPECT_GT(hand->position().z, shoulder->position().z + 0.2f) << "mid-throw: the arm swings forward";
        handFollowsTheFist(30);
        // Nothing here asks for this state: the controller must go back to it by itself once the
        // throw has played.
        EXPECT_EQ(animator->currentStateInfo(1).name, AnimationConstants::NewStateStateName);
        EXPECT_LT(Engine::Quaternion::Angle(arm->localRotation(), rest), 1.0f) << "the arm back at rest";
        // Removes this rider before the next one is created at the same place.
        Engine::Destroy(copy);
    }
}

/// The fourth level, whose first citizen stands beside the road.
class ShippedCitizenLevel : public ShippedLevel {
  protected:
    ShippedCitizenLevel() : ShippedLevel("scenes/levels/level_04") {}
    // Looks for the citizen among the scene's roots and then for the named part below it. Empty
    // when either is missing.
    static Engine::Ref<Engine::Transform> CitizenChild(std::string_view name) {
        for (const Engine::Ref<Engine::SceneObject>& root :
             Engine::SceneGraph::ActiveScene()->GetRootObjects()) {
            if (root->name() == "Citizen 1") {
                return root->transform()->Find(name);
            }
        }
        return {};
    }
};

TEST_F(ShippedCitizenLevel, AHitCitizenFallsAsOneBodyWithItsHeadOnIt) {
    const Engine::Ref<Engine::Transform> model = CitizenChild("Model");
    const Engine::Ref<Engine::Transform> head =
        model ? model->Find("Head") : Engine::Ref<Engine::Transform>();
    ASSERT_TRUE(model && head);
    // Measured before the hit, as the distance that the later frames are compared with.
    const float neck = Engine::Vector3::Distance(model->position(), head->position());

    // What a hit does: the citizen stops walking, its animator stops, every body of the ragdoll turns
    // dynamic and the one nearest the newspaper takes a horizontal push toward it.
    model->parent()
        ->sceneObject()
        ->GetBehaviour<Zelto::ZeltoEcsIntegration::SceneObjectEntity>()
        ->entity.GetComponent<ZeltoGame::Components::TargetCitizenComp>()
        .isHit = true;
    // Every body of the ragdoll has to be released. One left kinematic would stay in place while
    // the others fall.
    for (const Engine::Ref<Engine::Rigidbody>& body :
         model->sceneObject()->GetBehavioursInChildren<Engine::Rigidbody>()) {
        body->isKinematic = false;
    }
    // A running animator would go on writing poses over the movement that physics gives the parts.
    model->sceneObject()->GetBehaviour<Engine::Animator>()->SetEnabled(false);
    model->sceneObject()->GetBehaviour<Engine::Rigidbody>()->AddForce({-100, 0, 0},
                                                                      Engine::ForceMode::Impulse);
    // Checked in each of 120 frames, two seconds of falling, so a head that parts from the body
    // only for a moment fails too. A stretch of up to 0.25 units is allowed.
    for (int frame = 0; frame < 120; ++frame) {
        Run(1);
        ASSERT_LT(Engine::Vector3::Distance(model->position(), head->position()), neck + 0.25f)
            << "frame " << frame << ": the head came off the body";
    }
}

/// The fifth level, whose gate stands across the road at z 80, its button beside the road before it.
class ShippedGateLevel : public ShippedLevel {
  protected:
    ShippedGateLevel() : ShippedLevel("scenes/levels/level_05") {}
    /// Points along the barrier's door, from its hinge to its far end, from the gate's foot on the road's
    /// middle.
    static std::vector<Engine::Vector3> DoorPoints(const Engine::Ref<Engine::Transform>& door,
                                                   const Engine::Ref<Engine::Transform>& gate) {
        // Seventeen points half a unit apart, from 0 to 8 along the door's own x axis. They go
        // through the door's present transform, so the same call gives the closed and later the
        // open position. Subtracting the gate's position makes x count from the middle of the
        // road.
        std::vector<Engine::Vector3> points;
        for (int step = 0; step <= 16; ++step) {
            points.push_back(door->TransformPoint({0.5f * static_cast<float>(step), 0, 0}) -
                             gate->position());
        }
        return points;
    }
    /// Whether a point blocks a rider on the road's middle: low enough to hit, near enough the middle.
    static bool InTheWay(Engine::Vector3 point) { return point.y < 3.5f && std::abs(point.x) < 3.0f; }
};

TEST_F(ShippedGateLevel, TheBarriersDoorSwingsOutOfTheRoadOnceItsButtonIsHit) {
    const Engine::Ref<Engine::SceneObject> gate = Root("Gate 1");
    ASSERT_TRUE(gate);
    const Engine::Ref<Engine::Transform> door = gate->transform()->Find("Barrier")->Find("Door");
    const Engine::Ref<Engine::Transform> button = gate->transform()->Find("Button");
    ASSERT_TRUE(door && button);
    const std::vector<Engine::Vector3> closed = DoorPoints(door, gate->transform());
    // The door must bar the road at first, or the check after the hit would also pass for a door
    // that never moved.
    EXPECT_TRUE(std::any_of(closed.begin(), closed.end(), InTheWay)) << "closed, the door bars the road";

    // Let go 1.5 units above the button, the paper covers that height in under 0.4 seconds at its
    // starting speed. The 90 frames that follow leave more than a second for the door to swing.
    DropNewspaper(button->position() + Engine::Vector3(0, 1.5f, 0));
    Run(90);
    EXPECT_EQ(door->sceneObject()->GetBehaviour<Engine::Animator>()->currentStateInfo(0).name,
              AnimationConstants::OpenDoor02StateName);
    // Closed, one blocking point was enough; open, every point along the door has to be out of the
    // way.
    for (const Engine::Vector3 point : DoorPoints(door, gate->transform())) {
        EXPECT_FALSE(InTheWay(point)) << "a point of the open door at (" << point.x << ", " << point.y << ")";
    }
}

/// The sixth level, whose first stack of crates stands on the road at z 46.
class ShippedCratesLevel : public ShippedLevel {
  protected:
    ShippedCratesLevel() : ShippedLevel("scenes/levels/level_06") {}
    // Gives the entity behind the first stack's scene object, or the null entity when the level
    // has no such root.
    static Ecs::Entity Crates() {
        for (const Engine::Ref<Engine::SceneObject>& root :
             Engine::SceneGraph::ActiveScene()->GetRootObjects()) {
            if (root->name() == "Obstacle 1") {
                return root->GetBehaviour<ZeltoEcsIntegration::SceneObjectEntity>()->entity;
            }
        }
        return Ecs::Entity::Null;
    }
};

TEST_F(ShippedCratesLevel, APaperLandingAtTheFootOfTheCratesKnocksThemAway) {
    // Offsets from the stack's foot at z 46. The rider comes from smaller z, so a negative z is
    // the rider's side: the third paper starts at (0.5, 1, 44.1).
    const struct {
        const char* where;
        Engine::Vector3 offset;
    } drops[] = {
        {"on top of the stack", {0, 3, 0}},
        {"at the foot, on the rider's side", {0, 1, -1.3f}},
        {"at the foot, a step before it", {0.5f, 1, -1.9f}},
        {"beside the stack", {2.2f, 1, 0}},
    };
    for (const auto& drop : drops) {
        SCOPED_TRACE(drop.where);
        // The level is loaded again for each drop, because a stack that was hit once would already
        // count as hit.
        const Engine::AsyncOperation load = Engine::SceneManager::LoadSceneAsync("scenes/levels/level_06");
        Run(10);
        ASSERT_TRUE(load.succeeded()) << load.error();
        // Fetched after the load, since an entity from the previous round belongs to the scene
        // just replaced.
        const Ecs::Entity crates = Crates();
        // Shows that the stack was untouched after the first frames, so the hit found below comes
        // from the paper.
        ASSERT_FALSE(crates.GetComponent<ZeltoGame::Components::PhysicsObstacleComp>().isHit);
        DropNewspaper(Engine::Vector3(0, 0, 46) + drop.offset);
        Run(60);
        EXPECT_TRUE(crates.GetComponent<ZeltoGame::Components::PhysicsObstacleComp>().isHit);
    }
}

}  // namespace
}  // namespace Zelto::App
