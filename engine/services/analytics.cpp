/*
 * Forwards reports to one process-wide sink kept in a function-local static, so the default is
 * built on first use. Each report copies its text into a std::string, the type sinks take.
 */
#include "engine/services/analytics.h"

#include "engine/services/json_lines_analytics_sink.h"

#include <string>
#include <utility>

namespace Engine {
namespace {

std::unique_ptr<AnalyticsSink>& Installed() {
    static std::unique_ptr<AnalyticsSink> sink = std::make_unique<JsonLinesAnalyticsSink>();
    return sink;
}

}  // namespace

void Analytics::GameStarted(std::string_view levelText) {
    sink().GameStarted(std::string(levelText));
}

void Analytics::GameFinished(bool completed, float score, std::string_view levelText) {
    sink().GameFinished(completed, score, std::string(levelText));
}

bool Analytics::DropStoredReports() {
    return sink().DropStoredReports();
}

void Analytics::SetSink(std::unique_ptr<AnalyticsSink> sink) {
    // Assigning destroys the previous sink, so a reference from sink() must not be kept across
    // this call.
    Installed() = sink ? std::move(sink) : std::make_unique<JsonLinesAnalyticsSink>();
}

AnalyticsSink& Analytics::sink() {
    return *Installed();
}

void Analytics::ResetForTests() {
    SetSink(nullptr);
}

}  // namespace Engine
