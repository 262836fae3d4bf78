#pragma once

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
    /// Dots per inch.
    [[nodiscard]] static float dpi() noexcept;

    /// Set by the window when it opens or is resized, and by tests; both at least 1.
    static void SetSize(int width, int height);
    /// More than 0.
    static void SetDpi(float dpi);

    /// Back to the defaults.
    static void ResetForTests() noexcept;
};

}  // namespace Engine
