#pragma once

#include <string>

namespace Engine {

/// Where Analytics sends the game's reports: the publisher's SDK on a phone, a JSON-lines file on the
/// desktop (JsonLinesAnalyticsSink), a recorder in tests (AnalyticsRecorder). A sink must not throw;
/// nothing reads a result.
class AnalyticsSink {
  public:
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;
    virtual ~AnalyticsSink() = default;

    /// A level started; `levelText` is the level counter in decimal.
    virtual void GameStarted(const std::string& levelText) = 0;
    /// A level ended.
    virtual void GameFinished(bool completed, float score, const std::string& levelText) = 0;
    /// Removes the reports this sink keeps on disk, saying so in the log, so that the save data finds
    /// room on a full disk; whether any were removed. A sink that keeps none on disk has nothing to do.
    virtual bool DropStoredReports() { return false; }

  protected:
    AnalyticsSink() = default;
};

}  // namespace Engine
