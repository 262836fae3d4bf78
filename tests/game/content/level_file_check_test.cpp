/*
 * Checks which levels are refused at load, and with what words, by editing the text of one working
 * level. LoadChanged takes the fixture level, swaps one piece of text, writes the result as a
 * scene of its own in a temporary copy of the assets and loads it through the headless driver,
 * turning a SceneLoadError into a string. ExpectRefused runs a list of such changes and compares
 * the full messages. CheckCompleteLevel is not in force at the start of a test; the tests that
 * need it register it midway, so the order of statements in them matters.
 */
#include "game/content/level_file_check.h"

#include "engine/assets/resources.h"
#include "engine/assets/type_registry.h"
#include "engine/core/log.h"
#include "integration/testing/headless_driver.h"
#include "integration/testing/scene_load_error.h"
#include "tests/game/support/game_test.h"
#include "tests/lib/temp_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>

namespace ZeltoGame::Testing {
namespace {

/// The fixture level, each case changing one thing of it: one of its texts replaced by another.
struct Case {
    // Shown in the trace of a failure, to tell which change it came from.
    const char* name;
    // Must occur in scenes/level.json character for character, blanks included; editing the
    // fixture's layout can break the match.
    const char* from;
    const char* to;
    // What follows the scene and file in the error; ExpectRefused puts that common beginning in
    // front.
    const char* message;
};

// The opening of an object, used as a place to insert. A replacement writes a whole new object and
// then repeats this opening, so that the rest of the original object still follows and the JSON
// stays well formed.
constexpr const char* LevelObject = R"({ "name": "Level",)";
// Lists three player templates and ends with a comma, which replacements keep because further
// members of the component follow. The count of three is what the upgradeValue case is measured
// against.
constexpr const char* References =
    R"({ "type": "TemplateReferences", "playerEntitiesTemplates": [ "templates/character", "templates/character_1", "templates/character_2" ],)";
constexpr const char* CameraObject = R"({ "name": "Main Camera",)";
constexpr const char* CameraTag = R"("tag": "MainCamera")";
// Gives the character its road. Cases that test another override repeat the spline, so that the
// missing road is not what gets reported; the case about the road empties the block instead.
constexpr const char* CharacterOverrides =
    R"("overrides": { "MovementSerialized": { "spline": { "object": "/Road" } } })";

// GoogleTest builds a new fixture object for each test, so each one starts from a fresh copy of
// the assets.
class LevelFileCheckTest : public GameTest {
  protected:
    LevelFileCheckTest() {
        // Copies subdirectories too, so the tests can add scenes and templates without touching
        // the fixtures in the source tree.
        std::filesystem::copy(std::string(ZELTO_FIXTURES_DIR) + "/game", assets_.path(),
                              std::filesystem::copy_options::recursive);
        // From here on assets are looked up in the copy; without this the scenes and templates
        // written by the tests would not be found.
        Engine::Resources::SetRoot(assets_.path().string());
    }

    /// The load's error for the fixture level with `from` replaced by `to`; empty when it loads.
    std::string LoadChanged(const Case& change) {
        // Starts from the untouched level at each call, so changes do not pile up from one case to
        // the next.
        std::string text = Read("scenes/level.json");
        const std::size_t at = text.find(change.from);
        // Not an ASSERT, since those cannot be used in a function that returns a value. After a
        // miss the unchanged level is loaded, and the failure shows the text that was not found.
        EXPECT_NE(at, std::string::npos) << change.from;
        // Calling replace with npos would throw std::out_of_range and hide the message above.
        if (at != std::string::npos) {
            // Replaces the first occurrence and leaves later ones alone.
            text.replace(at, std::string(change.from).size(), change.to);
        }
        // The same file is written for each case, which keeps the scene name in the expected
        // errors constant.
        assets_.Write("scenes/content_case.json", text);
        // Named, so that it lives until the function returns and spans the load.
        const Engine::LogCapture quiet;
        // Only a SceneLoadError becomes a result; another exception leaves the function and fails
        // the test.
        try {
            driver_.LoadScene("scenes/content_case");
        } catch (const Zelto::ZeltoEcsIntegration::Testing::SceneLoadError& error) {
            return error.what();
        }
        return {};
    }

    /// Each change's load fails with its message, after the scene and file it names.
    void ExpectRefused(std::span<const Case> changes) {
        for (const Case& change : changes) {
            SCOPED_TRACE(change.name);
            // Compares the whole text, so a second complaint or an altered ending fails too.
            EXPECT_EQ(LoadChanged(change),
                      std::string("SceneManager: cannot load scene \"scenes/content_case\": "
                                  "assets/scenes/content_case.json: ") +
                          change.message);
        }
    }

    // TEST_F bodies are classes derived from the fixture and cannot reach the private assets_, so
    // they write through this.
    void WriteAsset(const std::string& name, const std::string& text) { assets_.Write(name, text); }

  private:
    [[nodiscard]] std::string Read(const std::string& name) const {
        const std::vector<std::uint8_t> bytes = ZeltoLib::Testing::ReadBytes(assets_.path() / name);
        return {bytes.begin(), bytes.end()};
    }

    // Already constructed when the constructor's body copies into it, as members are built first.
    ZeltoLib::Testing::TempDirectory assets_;
};

// Relies on the checks that are in force without CheckCompleteLevel, so the fixture's unset
// level-end popup does not get in the way of these messages.
TEST_F(LevelFileCheckTest, ALevelThatBreaksARuleFailsToLoadNamingTheObject) {
    // Each change is meant to break one rule and satisfy the others: the "Stiff" citizens carry a
    // marker and an animator, so that only the missing body is left to report. The pair shows that
    // an inactive Rigidbody counts as none. A start of 3.5 is refused because the level has three
    // player templates. "Other" stands before "Level" in the file and is still the one named, so
    // file order does not decide whose record is the level's. A hidden HUD is reported on /Level,
    // not on the HUD.
    const Case cases[] = {
        {"a second controller", CameraObject,
         R"({ "name": "Second", "components": [ { "type": "LevelController",
              "templateReferences": { "object": "/Level", "component": "TemplateReferences" } } ] }, { "name": "Main Camera",)",
         "/Second: LevelController: a level scene holds one LevelController"},
        {"a second active record", LevelObject,
         R"({ "name": "Other", "components": [ { "type": "TemplateReferences" } ] }, { "name": "Level",)",
         "/Other: TemplateReferences: a second active TemplateReferences; the level's is on \"Level\""},
        {"no player template", References,
         R"({ "type": "TemplateReferences", "playerEntitiesTemplates": [],)",
         "/Level: TemplateReferences.playerEntitiesTemplates: a level needs at least one player template"},
        {"a player template that is no character", References,
         R"({ "type": "TemplateReferences", "playerEntitiesTemplates": [ "templates/character", "templates/newspaper" ],)",
         "/Level: TemplateReferences.playerEntitiesTemplates[1]: the player template \"templates/newspaper\" "
         "has no "
         "PlayerSerialized on its root"},
        {"a start beyond the vehicles", CharacterOverrides,
         R"("overrides": { "MovementSerialized": { "spline": { "object": "/Road" } }, "PlayerSerialized": { "upgradeValue": 3.5 } })",
         "/Character: PlayerSerialized.upgradeValue: the starting progress must lie from 0 to the number of "
         "player "
         "templates"},
        {"a character without its road", CharacterOverrides, R"("overrides": {})",
         "/Character: MovementSerialized.spline: the character's road is not set"},
        {"a progress text that is no feedback text", R"("progressTextEntity": "templates/progress_text")",
         R"("progressTextEntity": "templates/newspaper")",
         "/Level: TemplateReferences.progressTextEntity: the progress text \"templates/newspaper\" needs "
         "SceneObjectEntity and FeedbackTextSerialized on its root"},
        {"a newspaper that cannot be bound", CharacterOverrides,
         R"("overrides": { "MovementSerialized": { "spline": { "object": "/Road" } }, "PlayerSerialized": { "newspaperEntityTemplate": "templates/barrier" } })",
         "/Character: PlayerSerialized.newspaperEntityTemplate: the newspaper \"templates/barrier\" needs a "
         "SceneObjectEntity on its root"},
        {"a level whose progress slider is hidden", R"({ "template": "templates/hud", "name": "HUD" })",
         R"({ "template": "templates/hud", "name": "HUD", "active": false })",
         "/Level: a level shows one active progress slider (CharacterProgressSliderUiSerialized)"},
        {"a tag the game does not know", CameraTag, R"("tag": "Camera")",
         "/Main Camera: tag: \"Camera\" is not one of the game's tags"},
        {"an authoring behaviour that never runs", LevelObject,
         R"({ "name": "Loose", "components": [ { "type": "MovementSerialized" } ] }, { "name": "Level",)",
         "/Loose: an authoring behaviour needs a SceneObjectEntity on its object, or it never runs"},
        {"a target without a marker", LevelObject,
         R"({ "name": "Bottle", "position": [0, 0, 20],
              "components": [ { "type": "SceneObjectEntity" }, { "type": "BottleSerialized" } ] }, { "name": "Level",)",
         "/Bottle: a target needs a PointerSerialized with its marker, or it never scores"},
        {"a menu popup that cannot close", LevelObject,
         R"({ "name": "Menu", "components": [ { "type": "SceneObjectEntity" },
              { "type": "PopupButtonSerialized", "popupTemplate": "templates/progress_text" } ] }, { "name": "Level",)",
         "/Menu: PopupButtonSerialized.popupTemplate: the popup \"templates/progress_text\" needs an active "
         "root with "
         "SceneObjectEntity, PopupSerialized, ButtonSerialized and AnimatorSerialized"},
        {"a citizen without a body to push", LevelObject,
         R"({ "name": "Stiff", "position": [0, 0, 30], "components": [ { "type": "SceneObjectEntity" },
              { "type": "TargetCitizenSerialized" }, { "type": "PointerSerialized", "pointer": { "object": "Arrow" } },
              { "type": "AnimatorSerialized" } ],
              "children": [ { "name": "Model", "components": [ { "type": "Animator", "controller": "animators/citizen" } ] },
                            { "name": "Arrow" } ] }, { "name": "Level",)",
         "/Stiff: AnimatorSerialized.animator: a citizen needs a Rigidbody on its animator's object or below "
         "it, "
         "for a hit to push"},
        {"a citizen whose only body is inactive", LevelObject,
         R"({ "name": "Stiff", "position": [0, 0, 30], "components": [ { "type": "SceneObjectEntity" },
              { "type": "TargetCitizenSerialized" }, { "type": "PointerSerialized", "pointer": { "object": "Arrow" } },
              { "type": "AnimatorSerialized" } ],
              "children": [ { "name": "Model", "components": [ { "type": "Animator", "controller": "animators/citizen" } ],
                              "children": [ { "name": "Bone", "active": false, "components": [ { "type": "Rigidbody" } ] } ] },
                            { "name": "Arrow" } ] }, { "name": "Level",)",
         "/Stiff: AnimatorSerialized.animator: a citizen needs a Rigidbody on its animator's object or below "
         "it, "
         "for a hit to push"},
        {"a boot scene that is a level too", LevelObject,
         R"({ "name": "Boot", "components": [ { "type": "Preload" } ] }, { "name": "Level",)",
         "/Boot: a boot scene must not hold a LevelController"},
    };
    ExpectRefused(cases);
}

// A counted popup that would do as a menu popup, but with a restart button inside.
constexpr const char* CountedPopupWithRestart = R"({ "root": { "name": "Paused", "rect": {},
  "components": [ { "type": "Canvas", "sortingOrder": 5 }, { "type": "Image" }, { "type": "Button" },
                  { "type": "Animator", "controller": "animators/ui_popup" }, { "type": "SceneObjectEntity" },
                  { "type": "PopupSerialized" }, { "type": "ButtonSerialized" }, { "type": "AnimatorSerialized" } ],
  "children": [ { "name": "Restart", "rect": { "sizeDelta": [200, 80] },
                  "components": [ { "type": "Image" }, { "type": "Button" }, { "type": "SceneObjectEntity" },
                                  { "type": "ButtonSerialized" }, { "type": "RestartButtonSerialized" } ] } ] } })";

TEST_F(LevelFileCheckTest, APopupThatWouldChangeTheLevelWrongFailsToLoadNamingTheObject) {
    // Has to be on disk before a level that names it is loaded; levels refer to it without the
    // .json ending.
    WriteAsset("templates/case_counted_restart_popup.json", CountedPopupWithRestart);
    // Builds a replacement for LevelObject: a "Menu" object whose button opens the given popup,
    // then the opening of "Level" again.
    const auto menu = [](const char* popup) {
        return std::string(R"({ "name": "Menu", "components": [ { "type": "SceneObjectEntity" },
              { "type": "PopupButtonSerialized", "popupTemplate": ")") +
               popup + R"(" } ] }, { "name": "Level",)";
    };
    // Kept in named strings because a Case holds bare pointers; the c_str() of a temporary would
    // dangle by the time ExpectRefused reads it.
    const std::string withRestart = menu("templates/case_counted_restart_popup");
    const std::string withContinue = menu("templates/ui_end_popup");
    const Case menus[] = {
        {"a menu popup holding a restart button", LevelObject, withRestart.c_str(),
         "/Menu: PopupButtonSerialized.popupTemplate: the popup \"templates/case_counted_restart_popup\" "
         "pauses "
         "play and must not hold a restart or continue button"},
        {"a menu popup holding a continue button", LevelObject, withContinue.c_str(),
         "/Menu: PopupButtonSerialized.popupTemplate: the popup \"templates/ui_end_popup\" pauses play and "
         "must "
         "not hold a restart or continue button"},
    };
    // Runs before the registration below, so these refusals do not depend on CheckCompleteLevel.
    ExpectRefused(menus);

    // The level-end popups are asked for by the whole-level check.
    Engine::TypeRegistry::RegisterFileCheck(&Content::CheckCompleteLevel);
    // Inserts both popup members in front of progressTextEntity, which it repeats, so the member
    // the text was found by stays in place.
    const auto ends = [](const char* complete, const char* failed) {
        return std::string(R"("levelCompletePopupTemplate": ")") + complete +
               R"(", "levelFailedPopupTemplate": ")" + failed +
               R"(", "progressTextEntity": "templates/progress_text")";
    };
    // One popup of the pair is wrong at a time. The complete popup is a counted one here and the
    // failed one is acceptable; the next string turns that round, so its error can only come from
    // the failed popup.
    const std::string countedComplete = ends("templates/ui_end_popup", "templates/end_failed_popup");
    const std::string countedFailed =
        ends("templates/end_complete_popup", "templates/case_counted_restart_popup");
    const Case endPopups[] = {
        {"a level-complete popup whose root is a counted popup",
         R"("progressTextEntity": "templates/progress_text")", countedComplete.c_str(),
         "/Level: TemplateReferences.levelCompletePopupTemplate: the level-end popup "
         "\"templates/ui_end_popup\" "
         "must not be a PopupSerialized"},
        {"a level-failed popup whose root is a counted popup",
         R"("progressTextEntity": "templates/progress_text")", countedFailed.c_str(),
         "/Level: TemplateReferences.levelFailedPopupTemplate: the level-end popup "
         "\"templates/case_counted_restart_popup\" must not be a PopupSerialized"},
    };
    ExpectRefused(endPopups);
}

TEST_F(LevelFileCheckTest, TheFixtureLevelKeepsTheRulesButIsNoWholeLevel) {
    // Replacing a text by itself sends the unchanged level through the same write and load as the
    // other cases. An empty result means it loaded, which also requires that no registration of
    // CheckCompleteLevel is left over from an earlier test.
    EXPECT_EQ(LoadChanged({"unchanged", LevelObject, LevelObject, ""}), "");

    // The programs also ask for what a player needs to finish it.
    Engine::TypeRegistry::RegisterFileCheck(&Content::CheckCompleteLevel);
    // The same text that loaded a moment ago is now refused, so the difference comes from the
    // registered check alone.
    EXPECT_EQ(
        LoadChanged({"unchanged", LevelObject, LevelObject, ""}),
        "SceneManager: cannot load scene \"scenes/content_case\": assets/scenes/content_case.json: /Level: "
        "TemplateReferences.levelCompletePopupTemplate: not set");
}

}  // namespace
}  // namespace ZeltoGame::Testing
