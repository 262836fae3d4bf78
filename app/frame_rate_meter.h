#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Zelto::App {

/// The figures --fps prints: frames per second over each second of the steady clock, and the median
/// and 99th percentile of the frame times within it.
class FrameRateMeter {
  public:
    /// Seconds each report covers.
    static constexpr double Period = 1.0;

    /// Counts a frame that ended at `now` (seconds on a steady clock), `frameTime` seconds after the
    /// one before. Returns the report line once a period has passed since the last report (or the
    /// first frame), then starts the next period: "61.0 fps, frame time median 16.4 ms, 99th percentile
    /// 17.9 ms".
    [[nodiscard]] std::optional<std::string> Add(double frameTime, double now);

  private:
    std::vector<double> frameTimes_;
    std::optional<double> periodStart_;
};

}  // namespace Zelto::App
