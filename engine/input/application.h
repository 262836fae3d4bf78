#pragma once

#include <cstdint>

namespace Engine {

/// The platform a build runs on.
enum class RuntimePlatform : std::uint8_t {
    /// Linux, Windows or macOS: the desktop window and the headless runner.
    Desktop,
    Android,
    IPhone,
};

/// What the game asks about the platform it runs on. The desktop and headless programs report
/// RuntimePlatform::Desktop; tests set another platform to exercise the phone paths.
class Application {
  public:
    [[nodiscard]] static RuntimePlatform platform() noexcept;
    /// Android or iPhone.
    [[nodiscard]] static bool IsMobilePlatform() noexcept;
    [[nodiscard]] static bool IsAndroid() noexcept;

    /// For tests (and a phone build's start-up).
    static void SetPlatform(RuntimePlatform platform) noexcept;

    /// Asks for a pause, as a debugger break would: the request is kept for a program or a tool that
    /// drives the frames to honour; the players run on.
    static void RequestPause() noexcept;
    /// Whether a pause was asked for since the start (or the last ResetForTests).
    [[nodiscard]] static bool pauseRequested() noexcept;

    /// Back to RuntimePlatform::Desktop, no pause asked for.
    static void ResetForTests() noexcept;
};

}  // namespace Engine
