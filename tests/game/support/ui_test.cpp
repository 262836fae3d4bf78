/*
 * Clears vibration state around each interface test and supplies static helpers that click a
 * button by path or object, list open popups, and reset the data manager to imitate a new run.
 */
#include "tests/game/support/ui_test.h"

#include "engine/scene/find.h"
#include "engine/ui/button.h"
#include "game/popups/popup_serialized.h"
#include "game/popups/vibration_manager.h"
#include "lib/data/data_manager.h"

#include <gtest/gtest.h>

namespace ZeltoGame::Testing {

// Reset here and again in the destructor, so a manager left by an earlier test isn't seen and this
// test leaves none behind.
UiTest::UiTest() {
    VibrationManager::ResetForTests();
}

UiTest::~UiTest() {
    VibrationManager::ResetForTests();
}

void UiTest::Click(std::string_view path) {
    Click(Object(path));
}

void UiTest::Click(const Engine::Ref<Engine::SceneObject>& object) {
    // A failed ASSERT returns from this helper alone; the calling test carries on.
    ASSERT_TRUE(object);
    const Engine::Ref<Engine::Button> button = object->GetBehaviour<Engine::Button>();
    ASSERT_TRUE(button) << object->name() << " has no button";
    button->Click();
}

std::vector<Engine::Ref<Engine::SceneObject>> UiTest::PopupRoots() {
    std::vector<Engine::Ref<Engine::SceneObject>> roots;
    for (const Engine::Ref<UI::PopupSerialized>& popup : Engine::FindAllActive<UI::PopupSerialized>()) {
        roots.push_back(popup->sceneObject());
    }
    return roots;
}

void UiTest::Restart() {
    ZeltoLib::DataManagement::DataManager::ResetForTests();
}

}  // namespace ZeltoGame::Testing
