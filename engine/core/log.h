#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel : std::uint8_t { Information, Warning, Error };

/// The engine's log, with three levels. Every message goes to one sink (standard error by default,
/// "[info] ", "[warning] " or "[error] " before the text); tests capture it with `LogCapture`.
class Log {
  public:
    using Sink = std::function<void(LogLevel level, std::string_view message)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    /// Replaces the sink and returns the previous one. An empty sink restores the default.
    static Sink SetSink(Sink sink);

    /// Messages written at `level` since start-up (or the last reset); the headless runner fails
    /// when errors were logged.
    [[nodiscard]] static int Count(LogLevel level) noexcept;

    /// Back to the default sink, counts at 0.
    static void ResetForTests();
};

struct LogEntry {
    LogLevel level;
    std::string message;
};

/// Collects every message written while it lives (instead of printing it), then restores the sink
/// that was in place before. Captures nest.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<LogEntry>& entries() const noexcept { return entries_; }
    /// The texts written at `level`, in order.
    [[nodiscard]] std::vector<std::string> Messages(LogLevel level) const;

  private:
    std::vector<LogEntry> entries_;
    Log::Sink previous_;
};

}  // namespace Engine
