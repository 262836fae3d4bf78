#pragma once

#include <functional>

namespace Engine {

/// The size and pixel density of the screen the game draws on: the window's on the desktop, the
/// headless settings otherwise. Screen coordinates are pixels with (0, 0) at the bottom left.
class Screen {
  public:
    /// What a headless run and a fresh test see: a portrait phone-sized screen.
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;
    static constexpr float DefaultDpi = 160.0f;

    /// In pixels.
    [[nodiscard]] static int width() noexcept;
    [[nodiscard]] static int height() noexcept;
    /// Dots per inch; 0 when the display does not report its density.
    [[nodiscard]] static float dpi() noexcept;

    /// Set by the window when it opens or is resized, and by tests; both at least 1.
    static void SetSize(int width, int height);
    /// 0 or more (0: unknown).
    static void SetDpi(float dpi);

    /// Calls `listener` after every change of the size (SetSize, ResetForTests), so what is laid out
    /// in screen pixels follows at once. Kept for the life of the program, across ResetForTests: the
    /// engine areas add theirs when they are installed.
    static void AddSizeListener(std::function<void()> listener);

    /// Back to the defaults.
    static void ResetForTests();
};

}  // namespace Engine
