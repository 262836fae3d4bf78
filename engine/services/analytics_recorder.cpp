/*
 * Turns each report into an AnalyticsEvent appended to one list, so starts and finishes keep their
 * order relative to each other.
 */
#include "engine/services/analytics_recorder.h"

namespace Engine {

void AnalyticsRecorder::GameStarted(const std::string& levelText) {
    events_.push_back({AnalyticsEvent::Kind::GameStarted, false, 0.0f, levelText});
}

void AnalyticsRecorder::GameFinished(bool completed, float score, const std::string& levelText) {
    events_.push_back({AnalyticsEvent::Kind::GameFinished, completed, score, levelText});
}

}  // namespace Engine
