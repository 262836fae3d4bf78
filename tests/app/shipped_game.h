#pragma once

// The shipped game run in process, for the tests of its content, its levels and its popups.

#include "engine/assets/async_operation.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"
#include "tests/lib/temp_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace Zelto::App::Testing {

/// Sets the engine up as the programs set it up, over the shipped assets, with `data` as its data
/// directory and the analytics recorded, not written.
void SetUpShippedGame(const std::filesystem::path& data);

/// A test of the shipped game in process: set up as above with a data directory of its own. The
/// process-wide state the game keeps is reset before each test.
class ShippedGameTest : public ::testing::Test {
  protected:
    ShippedGameTest() { SetUpShippedGame(data_.path()); }

    /// Starts loading `scene` on a screen of `width` by `height` and runs the first 10 frames.
    static Engine::AsyncOperation StartScene(const std::string& scene, int width, int height);
    /// Runs `frames` frames of 1/60 s.
    static void Run(int frames);
    /// The active scene's root object named `name`, or null.
    [[nodiscard]] static Engine::Ref<Engine::SceneObject> Root(std::string_view name);

  private:
    ZeltoLib::Testing::TempDirectory data_;
};

}  // namespace Zelto::App::Testing
