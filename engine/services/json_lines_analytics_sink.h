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
/// A file that cannot be written, or that is not a regular file (a FIFO, a device, a directory: never
/// waited on), gets a warning naming it; the game goes on, and the same warning is not repeated until
/// an append succeeds; what is not a regular file is looked at, never opened. The file is kept small:
/// once a line would take it past RotateAtBytes, it becomes "<file>.1" (replacing the one before, a
/// regular file only: anything else there gets the warning) and a new file is begun, so the reports
/// take at most about twice that. On a full disk the save data comes first: DropStoredReports removes both
/// files.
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
    /// Removes the file and "<file>.1" when they are regular files.
    bool DropStoredReports() override;

  private:
    /// The file the reports go to; a FileError when there is no data directory.
    [[nodiscard]] std::filesystem::path Path() const;
    void Append(const std::string& line);
    void Warn(const std::string& message);

    std::filesystem::path file_;
    /// The warning last given, held back while appends keep failing the same way.
    std::string lastWarning_;
};

}  // namespace Engine
