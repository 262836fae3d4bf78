#pragma once

#include <cstdint>
#include <string>

namespace Engine {

/// One report as AnalyticsRecorder keeps it.
struct AnalyticsEvent {
    enum class Kind : std::uint8_t { GameStarted, GameFinished };

    Kind kind = Kind::GameStarted;
    /// GameFinished only.
    bool completed = false;
    /// GameFinished only.
    float score = 0.0f;
    std::string levelText;

    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

}  // namespace Engine
