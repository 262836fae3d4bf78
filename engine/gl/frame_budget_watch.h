#pragma once

#include <cstdint>
#include <deque>
#include <optional>

namespace Engine {

/// Tells when the presents have stayed too slow: when the median interval between the presents of
/// the last Span seconds lies more than Margin above the frame budget. Having said so it starts
/// afresh, so that each verdict rests on Span seconds of presents after the one before. An interval
/// longer than Stall (the program was stopped, or its window held) says nothing of what drawing
/// costs: watching starts afresh after it too.
class FrameBudgetWatch {
  public:
    enum class Verdict : std::uint8_t {
        /// Fewer than Span seconds watched since the start, the last Slow or a stall.
        Watching,
        /// The median of the last Span seconds is within the budget and its margin.
        InTime,
        /// The median of the last Span seconds lies more than Margin above the budget; watching starts
        /// afresh.
        Slow,
    };

    /// Seconds of presents each verdict rests on.
    static constexpr double Span = 2.0;
    /// Seconds.
    static constexpr double Stall = 1.0;
    /// How far above the budget a median must lie to be slow, as a share of the budget: 22.5 ms for
    /// 20 ms. Medians a per cent or two over the budget (20.1 to 20.3 ms for 20 ms) come and go with
    /// the machine's load, and drawing less for them did not make the presents faster.
    static constexpr double Margin = 0.125;

    /// `budget`: the longest interval between presents that is in time, in seconds.
    explicit FrameBudgetWatch(double budget) noexcept : budget_(budget) {}

    /// Counts a present at `now` (seconds on a steady clock, not going back) and judges the presents
    /// of the last Span seconds once that many are watched.
    [[nodiscard]] Verdict Presented(double now);
    /// The median interval of the last Span seconds as of the last present, in seconds; 0 while there
    /// is none.
    [[nodiscard]] double median() const noexcept { return median_; }
    [[nodiscard]] double budget() const noexcept { return budget_; }

  private:
    struct Interval {
        double end;
        double length;
    };

    double budget_;
    /// The first present watched, and the last one.
    std::optional<double> start_;
    double last_ = 0.0;
    /// Those that ended in the last Span seconds, oldest first.
    std::deque<Interval> intervals_;
    double median_ = 0.0;
};

}  // namespace Engine
