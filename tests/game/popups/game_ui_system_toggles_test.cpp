/*
 * Follows a toggle from the click to the save file. A click flips the state at once and starts a
 * slide of the knob; when the knob arrives, the images switch and a change component appears, and
 * the frame after that stores the setting and removes the component. With frames of 0.02 s that is
 * eight frames of slide and one to store, which explains the frame counts used throughout. The
 * tests also cover toggles brought into line with stored settings, the effect on haptics, missing
 * settings and saves that fail. Restart() is called wherever a value has to come from the file
 * rather than from memory.
 */
#include "ecs/world/entity.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/transform.h"
#include "engine/services/haptics.h"
#include "engine/ui/image.h"
#include "game/popups/game_ui_system.h"
#include "game/popups/toggle_changed_comp.h"
#include "game/popups/toggle_comp.h"
#include "game/popups/vibration_manager.h"
#include "integration/scene_object_entity.h"
#include "lib/data/data_manager.h"
#include "tests/game/support/ui_test.h"
#include "tests/lib/blocked_save.h"
#include "tests/lib/temp_directory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ZeltoGame::UI {
namespace {

using Zelto::Ecs::Entity;
using ZeltoLib::DataManagement::DataManager;

/// The toggles' knob: 40 wide in a container 100 wide, so x = -20 when on and -80 when off.
constexpr float OnX = -20.0f;
constexpr float OffX = -80.0f;

class TogglesTest : public Testing::UiTest {
  protected:
    static constexpr const char* SceneToggle = "/Menu/Sound Toggle";

    static Entity EntityOf(const Engine::Ref<Engine::SceneObject>& object) {
        return object->GetBehaviour<Zelto::ZeltoEcsIntegration::SceneObjectEntity>()->entity;
    }
    // Returns a reference into the entity's component, so each check fetches it again and sees the
    // current state.
    static ToggleComp& Toggle(const Engine::Ref<Engine::SceneObject>& object) {
        return EntityOf(object).GetComponent<ToggleComp>();
    }
    static float KnobX(const Engine::Ref<Engine::SceneObject>& object) {
        return Toggle(object).knob->anchoredPosition().x;
    }
    /// The toggle of the open settings popup, "Vibration" or "Sound".
    static Engine::Ref<Engine::SceneObject> PopupToggle(const char* name) {
        // Takes the first popup root, so exactly the settings popup should be open, and a frame
        // must have run since the click that opens it.
        return PopupRoots().front()->transform()->Find("Panel")->Find(name)->sceneObject();
    }
    static bool SaveFileExists() { return Engine::Files::Exists(DataManager::FilePath()); }
    /// Stores the settings as an earlier run would have left them.
    static void StoreSettings(bool soundOn, bool vibrationOn) {
        // Needs both the save and the restart: without the restart the test would read the values
        // just set in memory.
        DataManager::SetBool(GameUISystem::SoundOnKey, soundOn);
        DataManager::SetBool(VibrationManager::VibrationOnKey, vibrationOn);
        DataManager::Save();
        Restart();
    }
};

TEST_F(TogglesTest, AClickFlipsTheToggleSlidesItsKnobIn015SecondsAndStoresTheSettingTheFrameAfter) {
    Load("scenes/ui_popups");
    const Engine::Ref<Engine::SceneObject> toggle = Object(SceneToggle);
    const Entity entity = EntityOf(toggle);
    ASSERT_TRUE(Toggle(toggle).enabled);
    // No file may exist yet, or the later checks that nothing has been stored would mean nothing.
    ASSERT_FALSE(SaveFileExists());

    Click(toggle);
    struct Frame {
        int frame;
        float knobX;
        bool arrived;
    };
    // Frame k has added 0.02 (k + 1) s to the slide; the knob moves by the square of its share of 0.15 s.
    const Frame frames[] = {
        {0, OnX + (OffX - OnX) * (0.02f / 0.15f) * (0.02f / 0.15f), false},
        {3, OnX + (OffX - OnX) * (0.08f / 0.15f) * (0.08f / 0.15f), false},
        {6, OnX + (OffX - OnX) * (0.14f / 0.15f) * (0.14f / 0.15f), false},
        {7, OffX, true},
    };
    // Declared outside the loop so that the frames run on from one row to the next: frame 0, then
    // 1 to 3, 4 to 6 and 7.
    int frame = 0;
    for (const Frame& expected : frames) {
        for (; frame <= expected.frame; ++frame) {
            driver_.RunFrame();
        }
        SCOPED_TRACE("frame " + std::to_string(expected.frame));
        EXPECT_FALSE(Toggle(toggle).enabled) << "the state flips at the click";
        EXPECT_NEAR(KnobX(toggle), expected.knobX, 1e-3f);
        // The component and both images change in the frame of arrival, not at the click; until
        // then the bar and knob still look switched on although the state is already off.
        EXPECT_EQ(entity.HasComponent<ToggleChangedComp>(), expected.arrived);
        EXPECT_EQ(Toggle(toggle).barImage->color,
                  expected.arrived ? Toggle(toggle).barInactiveColor : Toggle(toggle).barActiveColor);
        EXPECT_EQ(Toggle(toggle).knobImage->sprite.name, expected.arrived ? "ui/knob_off" : "ui/knob_on");
        EXPECT_FALSE(SaveFileExists()) << "nothing is stored before the knob has arrived";
    }

    // The ninth frame uses up the change component and saves.
    driver_.RunFrame();
    EXPECT_FALSE(entity.HasComponent<ToggleChangedComp>());
    EXPECT_FALSE(GameUISystem::SoundOn());
    ASSERT_TRUE(SaveFileExists());
    Restart();
    EXPECT_FALSE(GameUISystem::SoundOn()) << "the setting is in the save file";
}

TEST_F(TogglesTest, ASecondClickDuringTheSlideTurnsItBackAndOneChangeFollowsWithTheFinalState) {
    Load("scenes/ui_popups");
    const Engine::Ref<Engine::SceneObject> toggle = Object(SceneToggle);
    const Entity entity = EntityOf(toggle);
    std::vector<int> changeFrames;
    // The callback runs before its frame, so a component seen there was added by the frame before,
    // hence frame - 1. The second click restarts the slide, whose eight frames are 3 to 10; the
    // first slide left alone would have arrived at frame 7. A single entry also shows that the
    // component lasts for one frame only.
    driver_.RunFrames(20, [&](int frame) {
        if (frame == 0 || frame == 3) {
            Click(toggle);
        }
        if (entity.HasComponent<ToggleChangedComp>()) {
            EXPECT_TRUE(entity.GetComponent<ToggleChangedComp>().enabled);
            changeFrames.push_back(frame - 1);
        }
    });
    EXPECT_EQ(changeFrames, std::vector<int>{10}) << "the slide started again at frame 3";
    EXPECT_TRUE(Toggle(toggle).enabled);
    EXPECT_FLOAT_EQ(KnobX(toggle), OnX);
    EXPECT_TRUE(GameUISystem::SoundOn());
}

TEST_F(TogglesTest, APopupSlidesItsTogglesToTheStoredSettingsAndSavesThemAgain) {
    StoreSettings(true, false);
    Load("scenes/ui_popups");
    driver_.RunFrame();
    // Removes the file written by StoreSettings, so that a file found later can only come from the
    // popup's own toggles.
    Engine::Files::Delete(DataManager::FilePath());

    Click("/Menu/Settings Button");
    driver_.RunFrame();
    const Engine::Ref<Engine::SceneObject> vibration = PopupToggle("Vibration");
    const Engine::Ref<Engine::SceneObject> sound = PopupToggle("Sound");
    EXPECT_FALSE(Toggle(vibration).enabled) << "clicked by the popup's opening";
    EXPECT_TRUE(Toggle(sound).enabled) << "it agrees with the stored sound setting";
    // With the opening frame this makes nine: eight for the slide and one to store the change.
    driver_.RunFrames(8);
    EXPECT_FLOAT_EQ(KnobX(vibration), OffX);
    EXPECT_FLOAT_EQ(KnobX(sound), OnX);
    ASSERT_TRUE(SaveFileExists()) << "the change was written back";
    Restart();
    EXPECT_FALSE(VibrationManager::VibrationOn());
    EXPECT_TRUE(GameUISystem::SoundOn());
}

TEST_F(TogglesTest, SettingsSurviveARestartAndTheLevelsOwnTogglesShowThemFromTheStart) {
    Load("scenes/ui_popups");
    Click(SceneToggle);
    driver_.RunFrames(10);
    ASSERT_FALSE(GameUISystem::SoundOn());

    Restart();
    EXPECT_FALSE(GameUISystem::SoundOn());
    Load("scenes/ui_popups");
    const Engine::Ref<Engine::SceneObject> toggle = Object(SceneToggle);
    // Read without running a frame: the state is already right after loading, while the knob still
    // needs its slide to reach the off position.
    EXPECT_FALSE(Toggle(toggle).enabled) << "synchronised when the level wakes";
    driver_.RunFrames(10);
    EXPECT_FLOAT_EQ(KnobX(toggle), OffX);
    EXPECT_EQ(Toggle(toggle).knobImage->sprite.name, "ui/knob_off");
    EXPECT_FALSE(GameUISystem::SoundOn()) << "the synchronisation writes back what was stored";
}

TEST_F(TogglesTest, TurningVibrationOffSwitchesHapticsOffAndTurningItOnOnlyStoresIt) {
    Load("scenes/ui_popups");
    Click("/Menu/Settings Button");
    driver_.RunFrame();
    const Engine::Ref<Engine::SceneObject> vibration = PopupToggle("Vibration");
    ASSERT_TRUE(Engine::Haptics::active());

    Click(vibration);
    // Eight frames end with the knob's arrival; the next one applies the setting, so these two
    // checks fix the exact frame at which haptics go off.
    driver_.RunFrames(8);
    EXPECT_TRUE(Engine::Haptics::active()) << "nothing changes before the knob has arrived";
    driver_.RunFrame();
    EXPECT_FALSE(Engine::Haptics::active());
    EXPECT_FALSE(VibrationManager::VibrationOn());

    Click(vibration);
    // Nine frames again, enough for the slide and the store, so the stored value is on while
    // haptics remain off.
    driver_.RunFrames(9);
    EXPECT_TRUE(VibrationManager::VibrationOn());
    EXPECT_FALSE(Engine::Haptics::active()) << "switching on again is left to the next start";
}

TEST_F(TogglesTest, MissingSettingsReadAsOnAndAreRecorded) {
    // The two reads must come before the dump, because reading a missing setting is what records
    // it.
    EXPECT_TRUE(GameUISystem::SoundOn());
    EXPECT_TRUE(VibrationManager::VibrationOn());
    const std::string stored = DataManager::Dump();
    EXPECT_NE(stored.find(GameUISystem::SoundOnKey), std::string::npos);
    EXPECT_NE(stored.find(VibrationManager::VibrationOnKey), std::string::npos);
}

// Runs the test below once for each way of blocking a save.
class TogglesWithoutASaveTest : public TogglesTest,
                                public ::testing::WithParamInterface<ZeltoLib::Testing::SaveBlock> {};

TEST_P(TogglesWithoutASaveTest, AFailedSaveIsLoggedOnceTheSettingHoldsAndTheNextSaveWritesIt) {
    if (!ZeltoLib::Testing::Blocks(GetParam())) {
        GTEST_SKIP() << "running as root, where a read-only directory can still be written";
    }
    StoreSettings(true, true);
    // Taken after a good save, so there is an old file whose bytes can be compared once a save has
    // failed.
    const std::vector<std::uint8_t> old = ZeltoLib::Testing::ReadBytes(DataManager::FilePath());
    Load("scenes/ui_popups");
    const Engine::Ref<Engine::SceneObject> toggle = Object(SceneToggle);
    {
        // The block and the log capture last until the closing brace; after it, saves reach the
        // disk again.
        const ZeltoLib::Testing::BlockedSave blocked(dataDirectory.path(), "zelto.data", GetParam());
        const Engine::LogCapture log;
        Click(toggle);
        // The save is tried in the ninth frame, which leaves one more frame in which a repeated
        // attempt would log a second error.
        driver_.RunFrames(10);
        const std::vector<std::string> errors = log.Messages(Engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], ::testing::HasSubstr(DataManager::FilePath().string()));
    }
    EXPECT_FALSE(GameUISystem::SoundOn()) << "the setting holds in memory";
    EXPECT_FLOAT_EQ(KnobX(toggle), OffX);
    EXPECT_EQ(ZeltoLib::Testing::ReadBytes(DataManager::FilePath()), old) << "the old file stays whole";

    Click("/Menu/Settings Button");
    driver_.RunFrame();
    Click(PopupToggle("Vibration"));
    driver_.RunFrames(10);
    // Drops what is held in memory, so both values below have to come from the file.
    Restart();
    EXPECT_FALSE(GameUISystem::SoundOn()) << "the next save wrote the earlier change too";
    EXPECT_FALSE(VibrationManager::VibrationOn());
}

INSTANTIATE_TEST_SUITE_P(Blocks, TogglesWithoutASaveTest,
                         ::testing::ValuesIn(ZeltoLib::Testing::EverySaveBlock),
                         [](const ::testing::TestParamInfo<ZeltoLib::Testing::SaveBlock>& info) {
                             // The text becomes part of the test's name, so it must be unique for
                             // each value and hold only letters, digits and underscores, as
                             // GoogleTest requires.
                             return ZeltoLib::Testing::ToString(info.param);
                         });

}  // namespace
}  // namespace ZeltoGame::UI
