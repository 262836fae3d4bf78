#pragma once

#include "app/app_event.h"
#include "app/frame_host.h"
#include "engine/gl/gl_window.h"

#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

namespace Zelto::App {

/// The frame loop's host on the desktop: SDL's events of the window, its presenting and its
/// screenshots, and SDL's steady clock.
class DesktopHost final : public FrameHost {
  public:
    /// `presented`, when given, hears of every present, with the time it returned (Now()).
    explicit DesktopHost(Engine::GlWindow& window, std::function<void(double now)> presented = {})
        : window_(window), presented_(std::move(presented)) {}

    [[nodiscard]] std::vector<AppEvent> PollEvents() override;
    void Present() override;
    void SaveScreenshot(const std::filesystem::path& file) override { window_.Capture().WritePng(file); }
    [[nodiscard]] double Now() override;
    [[nodiscard]] std::optional<DrawableSize> CurrentDrawableSize() override {
        return DrawableSize{window_.drawableWidth(), window_.drawableHeight()};
    }

  private:
    Engine::GlWindow& window_;
    std::function<void(double now)> presented_;
};

}  // namespace Zelto::App
