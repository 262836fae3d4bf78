/*
 * Collects analytics reports in memory as plain values that a test can read back and compare.
 */
#pragma once

#include "engine/services/analytics_event.h"
#include "engine/services/analytics_sink.h"

#include <string>
#include <vector>

namespace Engine {

/// A sink for tests: keeps every report in order.
class AnalyticsRecorder final : public AnalyticsSink {
  public:
    AnalyticsRecorder() = default;

    void GameStarted(const std::string& levelText) override;
    void GameFinished(bool completed, float score, const std::string& levelText) override;

    // Refers to the live list: later reports appear in it and can invalidate iterators into it.
    [[nodiscard]] const std::vector<AnalyticsEvent>& events() const noexcept { return events_; }

  private:
    std::vector<AnalyticsEvent> events_;
};

}  // namespace Engine
