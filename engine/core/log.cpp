/*
 * Counts each message by level and passes it to the current sink, both kept in one process-wide
 * state. LogCapture swaps in a sink that stores messages and puts the former one back when
 * destroyed. The state has no lock, so callers on several threads must synchronise themselves.
 */
#include "engine/core/log.h"

#include <array>
#include <cstdio>

namespace Engine {
namespace {

// Indexed by the numeric value of LogLevel, so the order must match the enum's.
constexpr std::array<const char*, 3> Prefixes = {"[info] ", "[warning] ", "[error] "};

void WriteToStandardError(LogLevel level, std::string_view message) {
    // The precision bounds the read, since a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", Prefixes[static_cast<std::size_t>(level)],
                 static_cast<int>(message.size()), message.data());
}

struct LogState {
    Log::Sink sink = WriteToStandardError;
    std::array<int, 3> counts{};
};

// Built on first use, so logging also works while other static objects are being initialised.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Information, message);
}

void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}

void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    ++state.counts[static_cast<std::size_t>(level)];
    state.sink(level, message);
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(State().sink);
    // Calling an empty std::function would throw, so the default takes its place.
    State().sink = sink ? std::move(sink) : Sink(WriteToStandardError);
    return previous;
}

int Log::Count(LogLevel level) noexcept {
    return State().counts[static_cast<std::size_t>(level)];
}

void Log::ResetForTests() {
    State() = LogState{};
}

LogCapture::LogCapture()
    : previous_(Log::SetSink([this](LogLevel level, std::string_view message) {
          entries_.push_back({level, std::string(message)});
      })) {}

LogCapture::~LogCapture() {
    // Nested captures must end in reverse order of creation, or a sink pointing to a destroyed
    // capture would be put back.
    Log::SetSink(std::move(previous_));
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::vector<std::string> texts;
    for (const LogEntry& entry : entries_) {
        if (entry.level == level) {
            texts.push_back(entry.message);
        }
    }
    return texts;
}

}  // namespace Engine
