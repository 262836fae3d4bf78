#include "integration/testing/headless_driver.h"

#include "base/assert.h"
#include "engine/assets/async_operation.h"
#include "engine/assets/scene_manager.h"
#include "engine/runtime/frame_loop.h"
#include "integration/testing/scene_load_error.h"

#include <cmath>
#include <string>

namespace Zelto::ZeltoEcsIntegration::Testing {

HeadlessDriver::HeadlessDriver(float frameTime) : frameTime_(frameTime) {
    ZELTO_ASSERT(std::isfinite(frameTime) && frameTime > 0.0f, "a frame time above 0 seconds");
}

void HeadlessDriver::LoadScene(std::string_view path) {
    const Engine::AsyncOperation load = Engine::SceneManager::LoadSceneAsync(path);
    Engine::RunFrame(0.0f);
    if (!load.succeeded()) {
        throw SceneLoadError(load.isDone() ? load.error()
                                           : "the load of " + std::string(path) + " did not complete");
    }
}

void HeadlessDriver::RunFrames(int count, const std::function<void(int frame)>& beforeFrame) {
    for (int frame = 0; frame < count; ++frame) {
        if (beforeFrame) {
            beforeFrame(frame);
        }
        RunFrame();
    }
}

void HeadlessDriver::RunFrame() {
    Engine::RunFrame(frameTime_);
    ++framesRun_;
}

}  // namespace Zelto::ZeltoEcsIntegration::Testing
