#pragma once

#include "engine/services/analytics_sink.h"

#include <memory>
#include <string_view>

namespace Engine {

/// The game's analytics reports, passed to the installed sink. Until another is installed, reports go
/// to a JsonLinesAnalyticsSink in the data directory.
class Analytics {
  public:
    static void GameStarted(std::string_view levelText);
    static void GameFinished(bool completed, float score, std::string_view levelText);
    /// The installed sink's AnalyticsSink::DropStoredReports: progress comes before the reports.
    static bool DropStoredReports();

    /// Installs `sink` (tests install an AnalyticsRecorder); null restores the default file sink.
    static void SetSink(std::unique_ptr<AnalyticsSink> sink);
    [[nodiscard]] static AnalyticsSink& sink();

    /// Back to the default file sink.
    static void ResetForTests();
};

}  // namespace Engine
