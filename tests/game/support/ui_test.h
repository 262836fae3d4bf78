#pragma once

#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"
#include "tests/game/support/game_test.h"
#include "tests/lib/temp_directory.h"

#include <string_view>
#include <vector>

namespace ZeltoGame::Testing {

/// A game test whose save file lives in a fresh temporary data directory, read anew by the first
/// access of the test, with no vibration manager made yet.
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

    ZeltoLib::Testing::TempDirectory dataDirectory;
};

}  // namespace ZeltoGame::Testing
