#pragma once

#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"
#include "tests/game/support/game_test.h"

#include <string_view>
#include <vector>

namespace ZeltoGame::Testing {

/// A game test of the screen interface: no vibration manager made yet, and helpers that click and find
/// popups.
class UiTest : public GameTest {
  protected:
    UiTest();
    ~UiTest() override;

    /// Clicks the button on the object at `path`, as the event system would.
    static void Click(std::string_view path);
    /// Clicks the button on `object`.
    static void Click(const Engine::Ref<Engine::SceneObject>& object);
    /// The roots of the open popups (objects with a PopupSerialized), oldest first.
    [[nodiscard]] static std::vector<Engine::Ref<Engine::SceneObject>> PopupRoots();
    /// A new store reading the save file, as the next run of the game would.
    static void Restart();
};

}  // namespace ZeltoGame::Testing
