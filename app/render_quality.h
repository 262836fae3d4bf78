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
/// frame budget (FrameBudgetWatch) until the cheapest step. The Span seconds after each step judge
/// it: a step after which the presents' median is not StepGain below the one that called for it is
/// taken back, and stepping ends for the run. Low and high stay as asked.
class RenderQuality {
  public:
    /// The frame budget in refresh periods of the display: 20 ms at 60 Hz.
    static constexpr double BudgetInPeriods = 1.2;
    /// How much sooner the presents must come after a step down for it to stay, as a share of the
    /// median that called for it: well beyond what the load of the machine moves a median. With vsync
    /// they come no sooner than the refresh period, and the least median that steps (1.35 periods)
    /// less a tenth is still above it, so a step that reaches it stays.
    static constexpr double StepGain = 0.1;

    /// `renderer`: the OpenGL implementation's name (GL_RENDERER); `refreshRate`: the display's, in
    /// hertz (1 or more).
    RenderQuality(Options::Quality option, std::string_view renderer, int refreshRate);

    [[nodiscard]] Engine::DrawQuality current() const noexcept { return current_; }
    /// The log line of the choice and why: "quality: low (no shadows, no smoothed edges, at full
    /// resolution), chosen by auto: the OpenGL renderer \"llvmpipe (LLVM 15.0.6, 256 bits)\" draws on
    /// the CPU".
    [[nodiscard]] const std::string& choice() const noexcept { return choice_; }
    /// Counts a present at `now` (seconds on a steady clock). When that steps down or takes a step
    /// back, the log line saying so and why, current() being the new step; nothing otherwise.
    [[nodiscard]] std::optional<std::string> Presented(double now);

  private:
    /// Takes the step down to current_ back for the rest of the run, the presents having come a median
    /// `before` apart at the step above; its log line.
    std::string TakeBack(double before);

    /// With --quality auto, until a step is taken back.
    bool stepsDown_;
    Engine::DrawQuality current_;
    std::string choice_;
    Engine::FrameBudgetWatch watch_;
    /// From a step down until the Span seconds after it are watched: the median that called for it.
    std::optional<double> stepMedian_;
};

}  // namespace Zelto::App
