#include "app/render_quality.h"

#include <cstdio>

namespace Zelto::App {
namespace {

/// `value` in `format`.
std::string Formatted(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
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

RenderQuality::RenderQuality(Options::Quality option, std::string_view renderer, int refreshRate)
    : stepsDown_(option == Options::Quality::Auto),
      current_(Starting(option, renderer)),
      watch_(BudgetInPeriods / refreshRate) {
    const std::string_view name = current_ == Engine::DrawQuality::High ? "high" : "low";
    choice_ = "quality: " + std::string(name) + " (" + std::string(Engine::Describe(current_)) + "), " +
              Reason(option, renderer);
}

std::optional<std::string> RenderQuality::Presented(double now) {
    if (!stepsDown_ || current_ == Engine::LowestDrawQuality || !watch_.Presented(now)) {
        return std::nullopt;
    }
    current_ = static_cast<Engine::DrawQuality>(static_cast<int>(current_) + 1);
    return "quality: down to " + std::string(Engine::Describe(current_)) + ": presents came a median " +
           Formatted("%.1f ms", watch_.median() * 1000.0) + " apart over " +
           Formatted("%g s", Engine::FrameBudgetWatch::Span) + ", above the budget of " +
           Formatted("%.1f ms", watch_.budget() * 1000.0);
}

}  // namespace Zelto::App
