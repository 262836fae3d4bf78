/*
 * Keeps a sliding window of the intervals between presents and judges their median against the
 * budget.
 */
#include "engine/gl/frame_budget_watch.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Engine {

FrameBudgetWatch::Verdict FrameBudgetWatch::Presented(double now) {
    if (!start_ || now - last_ > Stall) {
        start_ = now;
        last_ = now;
        intervals_.clear();
        median_ = 0.0;
        return Verdict::Watching;
    }
    intervals_.push_back({now, now - last_});
    last_ = now;
    // The newest interval ends at `now`, so the loop stops before the deque is empty.
    while (intervals_.front().end <= now - Span) {
        intervals_.pop_front();
    }
    std::vector<double> lengths;
    lengths.reserve(intervals_.size());
    for (const Interval& interval : intervals_) {
        lengths.push_back(interval.length);
    }
    // With an even count this is the upper middle: index 2 of 4.
    const auto middle = lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2);
    std::nth_element(lengths.begin(), middle, lengths.end());
    median_ = *middle;
    if (now - *start_ < Span) {
        return Verdict::Watching;
    }
    if (median_ <= budget_ * (1.0 + Margin)) {
        return Verdict::InTime;
    }
    // `last_` stays, so the next interval still counts from this present.
    start_ = now;
    intervals_.clear();
    return Verdict::Slow;
}

}  // namespace Engine
