/*
 * Gives the render tests a clean engine with the render module installed, and supplies the two
 * checks they share, for failing loads and for nearly equal vectors.
 */
#include "tests/engine/render/render_test_support.h"

#include "engine/assets/async_operation.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/log.h"
#include "engine/input/screen.h"
#include "engine/render/render_module.h"
#include "engine/runtime/frame_loop.h"
#include "tests/support/test_resets.h"

#include <cmath>
#include <string>

namespace Engine::Testing {
namespace {

// Runs during static initialisation, so the reset is registered before the first test starts; the
// variable exists only to make that call.
const bool registered = Zelto::TestSupport::ResetBeforeEachTest([] {
    ResetForTests();
    Log::ResetForTests();
    Screen::ResetForTests();
});

}  // namespace

RenderTest::RenderTest() {
    InstallModule<RenderModule>();
}

::testing::AssertionResult LoadFails(const char* scene, const char* message) {
    const AsyncOperation load = SceneManager::LoadSceneAsync(scene);
    RunFrame(0.0f);
    if (load.succeeded()) {
        return ::testing::AssertionFailure() << scene << " loaded";
    }
    // A substring is enough, so callers can leave out the parts of the error they do not care
    // about.
    if (load.error().find(message) == std::string::npos) {
        return ::testing::AssertionFailure() << scene << " failed with \"" << load.error() << "\"";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance) {
    // A NaN component makes its comparison false, so it fails the check at any tolerance.
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
        std::abs(actual.z - expected.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected (" << expected.x
           << ", " << expected.y << ", " << expected.z << ") within " << tolerance;
}

}  // namespace Engine::Testing
