#include "tests/engine/render/render_test_support.h"

#include "engine/core/log.h"
#include "engine/input/screen.h"
#include "engine/render/render_module.h"
#include "engine/runtime/frame_loop.h"
#include "tests/support/test_resets.h"

#include <cmath>

namespace Engine::Testing {
namespace {

const bool registered = Zelto::TestSupport::ResetBeforeEachTest([] {
    ResetForTests();
    Log::ResetForTests();
    Screen::ResetForTests();
});

}  // namespace

RenderTest::RenderTest() {
    InstallModule<RenderModule>();
}

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance) {
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
        std::abs(actual.z - expected.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected (" << expected.x
           << ", " << expected.y << ", " << expected.z << ") within " << tolerance;
}

}  // namespace Engine::Testing
