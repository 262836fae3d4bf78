#pragma once

#include <deque>
#include <optional>

namespace Engine {

/// Tells when the presents have stayed too slow: when the median interval between the presents of
/// the last Span seconds lies above the frame budget. Having said so it starts afresh, so that each
/// verdict rests on Span seconds of presents after the one before. An interval longer than Stall (the
/// program was stopped, or its window held) says nothing of what drawing costs: watching starts
/// afresh after it too.
class FrameBudgetWatch {
  public:
    /// Seconds of presents each verdict rests on.
    static constexpr double Span = 2.0;
    /// Seconds.
    static constexpr double Stall = 1.0;

    /// `budget`: the longest interval between presents that is in time, in seconds.
    explicit FrameBudgetWatch(double budget) noexcept : budget_(budget) {}

    /// Counts a present at `now` (seconds on a steady clock, not going back). True when, watched for
    /// Span seconds, the presents of the last Span seconds had a median interval above the budget.
    [[nodiscard]] bool Presented(double now);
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
