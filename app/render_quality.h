#pragma once

#include "app/options.h"
#include "engine/gl/draw_quality.h"
#include "engine/gl/frame_budget_watch.h"

#include <optional>
#include <string>
#include <string_view>

namespace Zelto::App {

/// How finely the window draws: chosen at the start from --quality and the OpenGL renderer, and,
/// with --quality auto, stepped down one DrawQuality at a time while the presents stay slower than the
/// frame budget (FrameBudgetWatch) until the cheapest step. Low and high stay as asked.
class RenderQuality {
  public:
    /// The frame budget in refresh periods of the display: 20 ms at 60 Hz.
    static constexpr double BudgetInPeriods = 1.2;

    /// `renderer`: the OpenGL implementation's name (GL_RENDERER); `refreshRate`: the display's, in
    /// hertz (1 or more).
    RenderQuality(Options::Quality option, std::string_view renderer, int refreshRate);

    [[nodiscard]] Engine::DrawQuality current() const noexcept { return current_; }
    /// The log line of the choice and why: "quality: low (no shadows, no smoothed edges, at full
    /// resolution), chosen by auto: the OpenGL renderer \"llvmpipe (LLVM 15.0.6, 256 bits)\" draws on
    /// the CPU".
    [[nodiscard]] const std::string& choice() const noexcept { return choice_; }
    /// Counts a present at `now` (seconds on a steady clock). When that steps down, the log line
    /// saying so and why, current() being the new step; nothing otherwise.
    [[nodiscard]] std::optional<std::string> Presented(double now);

  private:
    bool stepsDown_;
    Engine::DrawQuality current_;
    std::string choice_;
    Engine::FrameBudgetWatch watch_;
};

}  // namespace Zelto::App
