#pragma once

#include "engine/services/analytics_sink.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

/// The desktop's analytics: appends one JSON object per report, on a line of its own, to a file:
///   {"event":"GameStarted","level":"3"}
///   {"event":"GameFinished","completed":true,"score":0.0,"level":"3"}
/// A file that cannot be written gets a warning in the log; the game goes on. The file is kept small:
/// once a line would take it past RotateAtBytes, it becomes "<file>.1" (replacing the one before) and
/// a new file is begun, so the reports take at most about twice that.
class JsonLinesAnalyticsSink final : public AnalyticsSink {
  public:
    static constexpr std::string_view DefaultFileName = "analytics.jsonl";
    /// About 2,500 levels of reports per file.
    static constexpr std::uintmax_t RotateAtBytes = 256 * 1024;

    /// Writes to `file`; by default to DefaultFileName in the data directory (Files::PersistentDataPath,
    /// looked up at each report).
    explicit JsonLinesAnalyticsSink(std::filesystem::path file = {});

    void GameStarted(const std::string& levelText) override;
    void GameFinished(bool completed, float score, const std::string& levelText) override;

  private:
    void Append(const std::string& line) const;
    /// Moves a file that `line` would take past RotateAtBytes to "<file>.1".
    static void RotateBefore(const std::filesystem::path& path, const std::string& line);

    std::filesystem::path file_;
};

}  // namespace Engine
