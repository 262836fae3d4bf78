/*
 * Feeds the meter made-up frame times and compares the report lines it returns, so the one-second
 * interval, the rate, the median and the 99th percentile are checked without a real clock.
 */
#include "app/frame_rate_meter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Zelto::App {
namespace {

// A power of two, so sums of it are exact in binary and 64 ticks make exactly 1.0.
constexpr double Tick = 1.0 / 64.0;

/// Frames of the given lengths from time 0; the lines reported on the way.
std::vector<std::string> Report(const std::vector<double>& frameTimes) {
    FrameRateMeter meter;
    std::vector<std::string> lines;
    double now = 0.0;
    // The first call marks time 0 and its result is dropped, so it adds no line.
    static_cast<void>(meter.Add(0.0, now));
    for (const double frameTime : frameTimes) {
        now += frameTime;
        if (const std::optional<std::string> line = meter.Add(frameTime, now)) {
            lines.push_back(*line);
        }
    }
    return lines;
}

// In the last case 48 ticks and two frames of 8 ticks add up to 64 ticks, one second: 50 frames, a
// median of 15.6 ms and a slow end of 125 ms.
TEST(FrameRateMeter, ReportsOnceASecondTheRateTheMedianAndTheSlowFrames) {
    const struct {
        const char* name;
        std::vector<double> frameTimes;
        std::vector<std::string> lines;
    } cases[] = {
        // Frame times in 64ths of a second add up exactly.
        {"steady 64 frames a second, for two seconds",
         std::vector<double>(128, Tick),
         {"64.0 fps, frame time median 15.6 ms, 99th percentile 15.6 ms",
          "64.0 fps, frame time median 15.6 ms, 99th percentile 15.6 ms"}},
        {"not yet a second", std::vector<double>(63, Tick), {}},
        {"two slow frames in fifty make the 99th percentile",
         [] {
             std::vector<double> times(48, Tick);
             times.insert(times.begin() + 20, 2, 8 * Tick);
             return times;
         }(),
         {"50.0 fps, frame time median 15.6 ms, 99th percentile 125.0 ms"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Report(c.frameTimes), c.lines);
    }
}

}  // namespace
}  // namespace Zelto::App
