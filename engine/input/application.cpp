/*
 * Keeps two process-wide values, the platform reported to callers and whether a pause was asked
 * for. Each lives in a function-local static, set up on first use, so other static initializers
 * can already call these methods.
 */
#include "engine/input/application.h"

namespace Engine {
namespace {

RuntimePlatform& Platform() noexcept {
    static RuntimePlatform platform = RuntimePlatform::Desktop;
    return platform;
}

bool& PauseRequested() noexcept {
    static bool requested = false;
    return requested;
}

}  // namespace

RuntimePlatform Application::platform() noexcept {
    return Platform();
}

bool Application::IsMobilePlatform() noexcept {
    return Platform() == RuntimePlatform::Android || Platform() == RuntimePlatform::IPhone;
}

bool Application::IsAndroid() noexcept {
    return Platform() == RuntimePlatform::Android;
}

void Application::SetPlatform(RuntimePlatform platform) noexcept {
    Platform() = platform;
}

// Repeated requests count as one: the flag stays raised until ResetForTests lowers it.
void Application::RequestPause() noexcept {
    PauseRequested() = true;
}

bool Application::pauseRequested() noexcept {
    return PauseRequested();
}

void Application::ResetForTests() noexcept {
    Platform() = RuntimePlatform::Desktop;
    PauseRequested() = false;
}

}  // namespace Engine
