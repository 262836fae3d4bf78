/*
 * Picks the draw quality a window starts with and, under auto, lowers it in steps while a frame
 * watch reports slow presents. The constructor settles the starting step and its log line; from
 * then on each present goes through Presented, which feeds the watch and acts on its verdicts. The
 * median stored at a step down is the state that links one verdict to the next, where that step is
 * kept or undone.
 */
#include "app/render_quality.h"

#include <cstdio>
#include <utility>

namespace Zelto::App {
namespace {

/// `value` in `format`.
std::string Formatted(const char* format, double value) {
    // Text beyond 31 characters is cut off, since snprintf keeps the last byte for the terminator.
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

/// "presents came a median 30.0 ms apart over 2 s".
std::string Presents(double median) {
    return "presents came a median " + Formatted("%.1f ms", median * 1000.0) + " apart over " +
           Formatted("%g s", Engine::FrameBudgetWatch::Span);
}

Engine::DrawQuality Starting(Options::Quality option, std::string_view renderer) {
    switch (option) {
        case Options::Quality::Low:
            return Engine::DrawQuality::Low;
        case Options::Quality::High:
            return Engine::DrawQuality::High;
        case Options::Quality::Auto:
            break;
    }
    return Engine::IsSoftwareRenderer(renderer) ? Engine::DrawQuality::Low : Engine::DrawQuality::High;
}

std::string Reason(Options::Quality option, std::string_view renderer) {
    if (option != Options::Quality::Auto) {
        return "as asked for on the command line";
    }
    const std::string named = "the OpenGL renderer \"" + std::string(renderer) + "\"";
    return "chosen by auto: " + named +
           (Engine::IsSoftwareRenderer(renderer) ? " draws on the CPU" : " is no software one");
}

}  // namespace

// The budget is handed over in seconds: 1.2 / 60 gives 0.02 at 60 Hz.
RenderQuality::RenderQuality(Options::Quality option, std::string_view renderer, int refreshRate)
    : stepsDown_(option == Options::Quality::Auto),
      current_(Starting(option, renderer)),
      watch_(BudgetInPeriods / refreshRate) {
    const std::string_view name = current_ == Engine::DrawQuality::High ? "high" : "low";
    choice_ = "quality: " + std::string(name) + " (" + std::string(Engine::Describe(current_)) + "), " +
              Reason(option, renderer);
}

std::optional<std::string> RenderQuality::Presented(double now) {
    using Verdict = Engine::FrameBudgetWatch::Verdict;
    // At the cheapest step the watch must still run while stepMedian_ is set, or the last step
    // down would go unjudged.
    if (!stepsDown_ || (current_ == Engine::LowestDrawQuality && !stepMedian_)) {
        return std::nullopt;
    }
    const Verdict verdict = watch_.Presented(now);
    if (verdict == Verdict::Watching) {
        return std::nullopt;
    }
    // The exchange clears the stored median, so each step is judged once. After a step called for
    // by 30 ms, a median of 28 ms exceeds 27 ms and the step is undone. This comes before the
    // InTime test, so being in time does not by itself save a step.
    if (const std::optional<double> before = std::exchange(stepMedian_, std::nullopt);
        before && watch_.median() > *before * (1.0 - StepGain)) {
        return TakeBack(*before);
    }
    if (verdict == Verdict::InTime || current_ == Engine::LowestDrawQuality) {
        return std::nullopt;
    }
    // Relies on DrawQuality's values running consecutively from finest to cheapest; the check
    // above keeps the sum within the enum.
    current_ = static_cast<Engine::DrawQuality>(static_cast<int>(current_) + 1);
    stepMedian_ = watch_.median();
    return "quality: down to " + std::string(Engine::Describe(current_)) + ": " + Presents(watch_.median()) +
           ", more than " + Formatted("%g%%", Engine::FrameBudgetWatch::Margin * 100.0) +
           " above the budget of " + Formatted("%.1f ms", watch_.budget() * 1000.0);
}

// Valid only right after a step down, which the subtraction reverses. Clearing stepsDown_ makes
// later Presented calls return at once.
std::string RenderQuality::TakeBack(double before) {
    stepsDown_ = false;
    current_ = static_cast<Engine::DrawQuality>(static_cast<int>(current_) - 1);
    return "quality: back to " + std::string(Engine::Describe(current_)) +
           " for the rest of the run: one step below, " + Presents(watch_.median()) + ", not " +
           Formatted("%g%%", StepGain * 100.0) + " sooner than the " + Formatted("%.1f ms", before * 1000.0) +
           " that called for it";
}

}  // namespace Zelto::App
