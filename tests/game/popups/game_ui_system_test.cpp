/*
 * Drives the popups, buttons and level label of one small scene through clicks and fixed frames of
 * 0.02 s. A click marks the button's entity at once, and the next frame acts on the mark, so the
 * tests click first, run a frame and then look at the result. Opening a popup from its button
 * raises a counter and stops both gameplay and physics; play comes back half a second after the
 * last one closes. The other tests cover the order in which a closing popup's entities are
 * destroyed, dead or replaced entities, and a restart while play is paused.
 */
#include "game/popups/game_ui_system.h"

#include "ecs/world/entity.h"
#include "engine/anim/animator.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/assets/template.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/levels/custom_scene_manager.h"
#include "game/popups/button_clicked_comp.h"
#include "game/popups/button_comp.h"
#include "game/popups/popup_comp.h"
#include "game/ride/movement_system.h"
#include "integration/components/destroy_later_comp.h"
#include "integration/components/transform_comp.h"
#include "integration/scene_object_entity.h"
#include "integration/scene_object_entity_extensions.h"
#include "tests/game/support/ui_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace ZeltoGame::UI {
namespace {

using Zelto::Ecs::Entity;
using Zelto::ZeltoEcsIntegration::SceneObjectEntity;
using Zelto::ZeltoEcsIntegration::Components::DestroyLaterComp;

/// The level with a settings button (its popup holds the two toggles), a level label, a toggle of its
/// own, a ball free to fall and the character riding the road.
class GameUISystemTest : public Testing::UiTest {
  protected:
    // Each test starts in a loaded level. Tests that need another starting state, such as a
    // different level counter, set it and load the scene again.
    void SetUp() override { Load("scenes/ui_popups"); }

    // Reads the pause from the movement system and checks at each call that the physics agrees.
    // The check is an EXPECT because ASSERT macros need a function that returns void.
    static bool Paused() {
        const bool gameplayOff = !LevelSystem<Systems::MovementSystem>().active;
        EXPECT_EQ(gameplayOff, !Engine::Physics::autoSimulation())
            << "the gameplay and the physics switch together";
        return gameplayOff;
    }
    static Engine::Ref<Engine::Transform> Ball() { return Object("/Ball")->transform(); }
    static void OpenSettings() { Click("/Menu/Settings Button"); }
    static Entity EntityOf(const Engine::Ref<Engine::SceneObject>& object) {
        return object->GetBehaviour<SceneObjectEntity>()->entity;
    }
};

TEST_F(GameUISystemTest, AnOpenPopupStopsThePhysicsAndTheGameplayUntilHalfASecondAfterItCloses) {
    driver_.RunFrames(5);
    OpenSettings();
    driver_.RunFrame();
    ASSERT_EQ(PopupRoots().size(), 1U);
    EXPECT_TRUE(Paused());
    EXPECT_EQ(LevelSystem<GameUISystem>().popupCounter, 1);

    // Taken after the frame that opened the popup: the five frames before it moved the ball and
    // the rider, so an earlier reading would not match the paused one.
    const float ballHeight = Ball()->position().y;
    const float riderZ = Object("/Character")->transform()->position().z;
    driver_.RunFrames(20);
    EXPECT_EQ(Ball()->position().y, ballHeight) << "the ball hangs while the simulation is off";
    EXPECT_EQ(Object("/Character")->transform()->position().z, riderZ) << "the ride stands still";

    Click(PopupRoots().front());
    driver_.RunFrame();
    EXPECT_EQ(LevelSystem<GameUISystem>().popupCounter, 0);
    // The two readings stand on either side of the half second, at 22 and 26 frames after the
    // close, so the test does not hang on the exact frame where the summed frame times reach 0.5.
    driver_.RunFrames(22);  // 0.44 s after the close
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Ball()->position().y, ballHeight);
    driver_.RunFrames(4);  // 0.52 s
    EXPECT_FALSE(Paused());
    driver_.RunFrames(5);
    EXPECT_LT(Ball()->position().y, ballHeight) << "the ball falls again";
    EXPECT_GT(Object("/Character")->transform()->position().z, riderZ) << "the ride goes on";
}

/// One popup event of a timing case: `open` clicks the settings button, otherwise the root of the
/// popup `popup` (in opening order) is clicked.
struct PopupEvent {
    int frame;
    bool open;
    int popup;
};

// The checks of a case must have strictly rising frames. The loop below takes one check a frame
// and runs until all are used, so a repeated or earlier frame would never be matched and the loop
// would not end.
struct PauseCheck {
    int frame;
    bool paused;
};

struct PopupTiming {
    const char* name;
    std::vector<PopupEvent> events;
    /// Read after the frame has run.
    std::vector<PauseCheck> checks;
};

TEST_F(GameUISystemTest, PlayResumesHalfASecondAfterTheLastOpenPopupCloses) {
    // The late checks lie 22 and 27 frames after the last close, that is 0.44 s and 0.54 s: a
    // close at frame 10 gives 32 and 37, one at 50 gives 72 and 77, one at 60 gives 82 and 87. In
    // the third case the first close alone would have let play resume around frame 35, so the
    // check at frame 40 shows that the second popup cancelled it.
    const PopupTiming cases[] = {
        {"one popup",
         {{0, true, 0}, {10, false, 0}},
         {{0, true}, {9, true}, {10, true}, {32, true}, {37, false}}},
        {"two popups: closing the first keeps play paused",
         {{0, true, 0}, {5, true, 1}, {10, false, 0}, {50, false, 1}},
         {{5, true}, {10, true}, {45, true}, {72, true}, {77, false}}},
        {"a popup opened within the half second keeps play paused until half a second after it closes",
         {{0, true, 0}, {10, false, 0}, {20, true, 1}, {60, false, 1}},
         {{20, true}, {40, true}, {59, true}, {82, true}, {87, false}}},
    };
    for (const PopupTiming& timing : cases) {
        SCOPED_TRACE(timing.name);
        // Loading again gives each case a level without the previous case's popups, with frame 0
        // as its first frame.
        Load("scenes/ui_popups");
        // Keeps every root seen so far in opening order, closed ones included, so that an event's
        // index stays valid. In the third case the second popup is still number 1 after the first
        // has been destroyed.
        std::vector<Engine::Ref<Engine::SceneObject>> opened;
        std::size_t nextEvent = 0;
        std::size_t nextCheck = 0;
        for (int frame = 0; nextCheck < timing.checks.size(); ++frame) {
            // Events act before their frame runs, and several may share a frame. They too must be
            // listed by rising frame, as one whose frame has passed would block all those after
            // it.
            for (; nextEvent < timing.events.size() && timing.events[nextEvent].frame == frame; ++nextEvent) {
                const PopupEvent& event = timing.events[nextEvent];
                if (event.open) {
                    OpenSettings();
                } else {
                    Click(opened.at(static_cast<std::size_t>(event.popup)));
                }
            }
            driver_.RunFrame();
            // A popup appears during the frame that handles the click, so new roots can be picked
            // up only after that frame, and an event can close a popup at the earliest one frame
            // after its opening.
            for (const Engine::Ref<Engine::SceneObject>& root : PopupRoots()) {
                if (std::find(opened.begin(), opened.end(), root) == opened.end()) {
                    opened.push_back(root);
                }
            }
            if (timing.checks[nextCheck].frame == frame) {
                SCOPED_TRACE("frame " + std::to_string(frame));
                EXPECT_EQ(Paused(), timing.checks[nextCheck].paused);
                ++nextCheck;
            }
        }
    }
}

TEST_F(GameUISystemTest, OpeningPlaysOpenOnThePopupsOtherEntitiesAndClosingDestroysThemThenTheRoot) {
    OpenSettings();
    driver_.RunFrames(2);
    const Engine::Ref<Engine::SceneObject> root = PopupRoots().front();
    const Engine::Ref<Engine::Animator> rootAnimator = root->GetBehaviour<Engine::Animator>();
    const Engine::Ref<Engine::Animator> panelAnimator =
        root->transform()->Find("Panel")->sceneObject()->GetBehaviour<Engine::Animator>();
    EXPECT_EQ(panelAnimator->currentStateInfo(0).name, "Open");
    EXPECT_EQ(rootAnimator->currentStateInfo(0).name, "Idle") << "the root does not play Open";
    // "Open" grows the panel from 0.6 to its size over 0.3 s, "Close" fades the root's backdrop out.
    const Engine::Ref<Engine::Transform> panel = root->transform()->Find("Panel");
    // Two frames are at most 0.04 s of the 0.3 s animation, so the panel has left 0.6 but is still
    // well short of full size. The 15 frames that follow add another 0.3 s and bring it to the
    // end.
    EXPECT_GT(panel->localScale().x, 0.6f);
    EXPECT_LT(panel->localScale().x, 0.7f);
    driver_.RunFrames(15);
    EXPECT_FLOAT_EQ(panel->localScale().x, 1.0f);
    const Engine::Ref<Engine::Image> backdrop = root->GetBehaviour<Engine::Image>();
    EXPECT_FLOAT_EQ(backdrop->color.a, 0.5f);

    const Entity rootEntity = EntityOf(root);
    // A copy, because the list lives in a component of the root and the handles are still needed
    // while the popup is being torn down.
    const std::vector<Entity> children = rootEntity.GetComponent<PopupComp>().childEntities;
    ASSERT_EQ(children.size(), 4U) << "the panel, the two toggles and the caption";

    Click(root);
    driver_.RunFrame();
    EXPECT_EQ(rootAnimator->currentStateInfo(0).name, "Close");
    EXPECT_FALSE(rootEntity.HasComponent<ButtonComp>());
    // The lifetime starts at the length of the "Close" fade, and the closing frame has already
    // taken its 0.02 s off, which leaves 0.48 s.
    EXPECT_FLOAT_EQ(rootEntity.GetComponent<DestroyLaterComp>().lifeTime, 0.5f - 0.02f);
    for (const Entity child : children) {
        EXPECT_FALSE(child.HasComponent<ButtonComp>());
        EXPECT_TRUE(child.HasComponent<DestroyLaterComp>());
    }

    // Clicking the closing popup does nothing, and its widgets stop reporting.
    const Engine::Ref<Engine::Button> rootButton = root->GetBehaviour<Engine::Button>();
    rootButton->Click();
    EXPECT_FALSE(rootEntity.HasComponent<ButtonClickedComp>());
    // The listener is removed by the click itself: no frame has run since.
    EXPECT_EQ(rootButton->onClick().listenerCount(), 0);

    // The root has to outlive the others because the fade plays on its own animator and image.
    // Counting the closing frame, 24 frames have advanced the fade by 0.48 s, which leaves an
    // alpha of 0.5 * (1 - 0.96) = 0.02. Three more frames take the total to 0.54 s, past the
    // root's lifetime.
    driver_.RunFrames(23);  // 0.46 s after the close: the other entities are gone, the root is not
    for (const Entity child : children) {
        EXPECT_FALSE(child.IsAlive());
    }
    EXPECT_TRUE(rootEntity.IsAlive());
    EXPECT_NEAR(backdrop->color.a, 0.5f * (1.0f - 0.48f / 0.5f), 1e-3f);
    driver_.RunFrames(3);
    EXPECT_FALSE(rootEntity.IsAlive());
    EXPECT_FALSE(root) << "the popup's objects went with its entities";
}

TEST_F(GameUISystemTest, APopupMadeWithoutAPopupButtonClosesWithoutTouchingTheCount) {
    // As the level-end popups are made: straight from the template, counted nowhere.
    const Entity endPopup = SceneObjectEntity::CreateEntityRecursive(
        World(), Engine::Resources::Load<Engine::Template>("templates/ui_end_popup"));
    driver_.RunFrame();
    Click(endPopup.GetComponent<Zelto::ZeltoEcsIntegration::Components::TransformComp>()
              .transform->sceneObject());
    driver_.RunFrame();
    // The count has to stay at 0 here. Had this close taken it to -1, the opening below would only
    // bring it back to 0, and an open popup would not register as one.
    EXPECT_EQ(LevelSystem<GameUISystem>().popupCounter, 0);
    EXPECT_TRUE(endPopup.HasComponent<DestroyLaterComp>()) << "it still closes";
    EXPECT_FALSE(Paused());

    OpenSettings();
    driver_.RunFrame();
    EXPECT_EQ(LevelSystem<GameUISystem>().popupCounter, 1);
    EXPECT_TRUE(Paused()) << "the next popup still pauses play";
}

TEST_F(GameUISystemTest, ClosingAPopupLeavesAloneTheEntityThatTookADeadChildsPlace) {
    OpenSettings();
    driver_.RunFrame();
    const Engine::Ref<Engine::SceneObject> root = PopupRoots().front();
    const Entity caption = EntityOf(root->transform()->Find("Panel")->Find("Caption")->sceneObject());
    const Entity rootEntity = EntityOf(root);
    // The order matters: the destroyed caption frees its slot, and the entity made straight after
    // it gets the same index. The popup's list still holds the caption's old handle, so closing
    // must tell the two apart by more than the index.
    caption.Destroy();
    const Entity newcomer = World().NewEntity();
    ASSERT_EQ(newcomer.idx, caption.idx) << "the world hands out the freed slot first";

    Click(root);
    // 30 frames are 0.6 s, longer than the half second the root lives on, so anything the popup
    // was going to destroy is gone by now.
    driver_.RunFrames(30);
    EXPECT_TRUE(newcomer.IsAlive());
    EXPECT_FALSE(newcomer.HasComponent<DestroyLaterComp>());
    EXPECT_FALSE(rootEntity.IsAlive()) << "the popup closed all the same";
}

TEST_F(GameUISystemTest, ClicksInOneFrameMakeOneEventThatEndsWithTheFrame) {
    const Entity button = EntityOf(Object("/Menu/Settings Button"));
    OpenSettings();
    OpenSettings();
    // The mark is there before any frame has run, which shows that the click adds it directly; a
    // second click finds it present and adds no second event.
    EXPECT_TRUE(button.HasComponent<ButtonClickedComp>());
    driver_.RunFrame();
    EXPECT_FALSE(button.HasComponent<ButtonClickedComp>());
    EXPECT_EQ(PopupRoots().size(), 1U) << "one popup for the two clicks";
    EXPECT_EQ(LevelSystem<GameUISystem>().popupCounter, 1);
}

TEST_F(GameUISystemTest, AButtonWhoseEntityIsGoneUnhooksAtItsNextClickAndAddsNothing) {
    const Engine::Ref<Engine::Button> widget =
        Object("/Menu/Settings Button")->GetBehaviour<Engine::Button>();
    const Entity button = EntityOf(Object("/Menu/Settings Button"));
    // Unbinding leaves the widget's listener in place, hence the count of 1 below. The listener
    // finds out that its entity is gone only when it is called, and then removes itself.
    Zelto::ZeltoEcsIntegration::SceneObjectEntityExtensions::Unbind(button);
    ASSERT_EQ(widget->onClick().listenerCount(), 1);
    widget->Click();
    EXPECT_EQ(widget->onClick().listenerCount(), 0);
    driver_.RunFrame();
    EXPECT_TRUE(PopupRoots().empty());
    EXPECT_EQ(LevelSystem<GameUISystem>().popupCounter, 0);
}

TEST_F(GameUISystemTest, TheLevelLabelShowsTheLevelCounter) {
    struct Label {
        int counter;
        const char* text;
    };
    for (const Label label : {Label{0, "#0"}, Label{57, "#57"}, Label{-1, "#-1"}}) {
        SCOPED_TRACE(label.text);
        // Has to be set before the load, since the label is read straight after it without a frame
        // in between. The counter is printed as it is, with no offset from zero: 57 gives "#57"
        // and -1 keeps its sign.
        Game::CustomSceneManager::currentLevel = label.counter;
        Load("scenes/ui_popups");
        EXPECT_EQ(Object("/Menu/Level Label")->GetBehaviour<Engine::Text>()->text, label.text);
    }
}

TEST_F(GameUISystemTest, RestartingUnderAnOpenPopupPlaysTheLevelWithThePhysicsOn) {
    OpenSettings();
    driver_.RunFrame();
    // Makes sure the physics really is off before the restart; otherwise the check at the end
    // would hold even if nothing had switched it back on.
    ASSERT_FALSE(Engine::Physics::autoSimulation());
    Click("/Menu/Restart Button");
    driver_.RunFrame();
    ASSERT_TRUE(Game::CustomSceneManager::isLoading()) << "restart acts under an open popup";
    for (int frame = 0; frame < 10 && Game::CustomSceneManager::isLoading(); ++frame) {
        driver_.RunFrame();
    }
    ASSERT_EQ(Engine::SceneManager::GetActiveScene()->path(), "scenes/end_level_1")
        << "a scene opened directly restarts at the first level";
    // No popup was closed on the way here, so the half-second wait never ran: the new level must
    // come up with both switches on by itself.
    EXPECT_TRUE(Engine::Physics::autoSimulation());
    EXPECT_TRUE(LevelSystem<Systems::MovementSystem>().active);
}

}  // namespace
}  // namespace ZeltoGame::UI
