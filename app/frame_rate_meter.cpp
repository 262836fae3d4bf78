#include "app/frame_rate_meter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>

namespace Zelto::App {
namespace {

/// The value below which `share` of the sorted `values` lie (nearest rank).
double Percentile(const std::vector<double>& sorted, double share) {
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

std::optional<std::string> FrameRateMeter::Add(double frameTime, double now) {
    if (!periodStart_) {
        // The first frame has no frame before it to count from.
        periodStart_ = now;
        return std::nullopt;
    }
    frameTimes_.push_back(frameTime);
    const double elapsed = now - *periodStart_;
    if (elapsed < Period) {
        return std::nullopt;
    }
    std::vector<double> sorted = std::move(frameTimes_);
    frameTimes_.clear();
    periodStart_ = now;
    std::ranges::sort(sorted);
    char line[128];
    std::snprintf(line, sizeof line, "%.1f fps, frame time median %.1f ms, 99th percentile %.1f ms",
                  static_cast<double>(sorted.size()) / elapsed, Percentile(sorted, 0.5) * 1000.0,
                  Percentile(sorted, 0.99) * 1000.0);
    return std::string(line);
}

}  // namespace Zelto::App
