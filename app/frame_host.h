#pragma once

#include "app/app_event.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace Zelto::App {

/// A drawing area's size in pixels.
struct DrawableSize {
    int width = 0;
    int height = 0;
};

/// What the frame loop runs in: the desktop window, or a stand-in in tests.
class FrameHost {
  public:
    FrameHost(const FrameHost&) = delete;
    FrameHost& operator=(const FrameHost&) = delete;
    virtual ~FrameHost() = default;

    /// What happened since the last call, in order.
    [[nodiscard]] virtual std::vector<AppEvent> PollEvents() = 0;
    /// Shows the frame just drawn and waits for the display's next refresh.
    virtual void Present() = 0;
    /// Writes the frame just drawn, not yet presented, to `file` as a PNG.
    virtual void SaveScreenshot(const std::filesystem::path& file) = 0;
    /// Seconds on a steady clock.
    [[nodiscard]] virtual double Now() = 0;
    /// The drawing area's size now, which the frame goes by even when no event told of a change (a
    /// window system may change it without one, or late); none for a host without a window.
    [[nodiscard]] virtual std::optional<DrawableSize> CurrentDrawableSize() { return std::nullopt; }

  protected:
    FrameHost() = default;
};

}  // namespace Zelto::App
