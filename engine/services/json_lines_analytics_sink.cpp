#include "engine/services/json_lines_analytics_sink.h"

#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/core/log.h"

#include <exception>
#include <fstream>
#include <ios>
#include <system_error>
#include <utility>

namespace Engine {

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path file) : file_(std::move(file)) {}

void JsonLinesAnalyticsSink::GameStarted(const std::string& levelText) {
    JsonValue event;
    event["event"] = "GameStarted";
    event["level"] = levelText;
    Append(event.dump());
}

void JsonLinesAnalyticsSink::GameFinished(bool completed, float score, const std::string& levelText) {
    JsonValue event;
    event["event"] = "GameFinished";
    event["completed"] = completed;
    event["score"] = score;
    event["level"] = levelText;
    Append(event.dump());
}

void JsonLinesAnalyticsSink::Append(const std::string& line) const {
    std::filesystem::path path = file_;
    try {
        if (path.empty()) {
            path = Files::PersistentDataPath() / DefaultFileName;
        }
        RotateBefore(path, line);
        // A line cut short by a crash is closed first, so the report after it stays a line of its own.
        bool closeLastLine = false;
        if (std::ifstream existing(path, std::ios::binary | std::ios::ate);
            existing && existing.tellg() > 0) {
            existing.seekg(-1, std::ios::end);
            closeLastLine = existing.get() != '\n';
        }
        std::ofstream out(path, std::ios::binary | std::ios::app);
        if (closeLastLine) {
            out << '\n';
        }
        out << line << '\n';
        out.flush();
        if (!out) {
            Log::Warning("analytics: cannot append to " + path.string());
        }
    } catch (const std::exception& error) {
        Log::Warning("analytics: cannot append to " +
                     (path.empty() ? std::string("the data directory") : path.string()) + ": " +
                     error.what());
    }
}

void JsonLinesAnalyticsSink::RotateBefore(const std::filesystem::path& path, const std::string& line) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // A file that is not there, or not a regular file, has nothing to rotate; the append says so.
    if (error || size + line.size() + 1 <= RotateAtBytes) {
        return;
    }
    std::filesystem::path previous = path;
    previous += ".1";
    Files::Rename(path, previous);
}

}  // namespace Engine
