#pragma once

#include "engine/services/analytics_sink.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

/// The desktop's analytics: appends one JSON object per report, on a line of its own, to a file:
///   {"event":"GameStarted","level":"3"}
///   {"event":"GameFinished","completed":true,"score":0.0,"level":"3"}
/// A file that cannot be written gets a warning in the log; the game goes on.
class JsonLinesAnalyticsSink final : public AnalyticsSink {
  public:
    static constexpr std::string_view DefaultFileName = "analytics.jsonl";

    /// Writes to `file`; by default to DefaultFileName in the data directory (Files::PersistentDataPath,
    /// looked up at each report).
    explicit JsonLinesAnalyticsSink(std::filesystem::path file = {});

    void GameStarted(const std::string& levelText) override;
    void GameFinished(bool completed, float score, const std::string& levelText) override;

  private:
    void Append(const std::string& line) const;

    std::filesystem::path file_;
};

}  // namespace Engine
