// Times a window program's presents from outside it, so that any build of `delivery` (an older one
// too) is measured the same way: loaded with LD_PRELOAD, it stands in for SDL_GL_SwapWindow, calls
// SDL's own, and notes when each present returned. It prints to standard error:
// - "present-timing: first present X ms after exec", when ZELTO_EXEC_AT holds the wall-clock time of
//   the exec in seconds (bash's $EPOCHREALTIME just before `exec`);
// - at exit, "present-timing: N presents after S s, interval median X ms, p99 Y ms, Z% over 20 ms",
//   over the presents later than ZELTO_SKIP_SECONDS (default 0) after the first one.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <vector>

namespace {

/// An interval longer than this misses a 60 Hz display's refresh by a fifth of a period or more.
constexpr double SlowSeconds = 0.020;

double Seconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Setting(const char* name, double fallback) {
    const char* text = std::getenv(name);
    return text == nullptr || text[0] == '\0' ? fallback : std::atof(text);
}

/// The value below which `share` of the sorted `values` lie (nearest rank).
double Percentile(const std::vector<double>& sorted, double share) {
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

class PresentLog {
  public:
    void Presented() {
        const double now = Seconds(CLOCK_MONOTONIC);
        if (times_.empty()) {
            const double exec = Setting("ZELTO_EXEC_AT", 0.0);
            if (exec > 0.0) {
                std::fprintf(stderr, "present-timing: first present %.1f ms after exec\n",
                             (Seconds(CLOCK_REALTIME) - exec) * 1000.0);
            }
        }
        times_.push_back(now);
    }

    ~PresentLog() {
        if (times_.empty()) {
            return;
        }
        const double skip = Setting("ZELTO_SKIP_SECONDS", 0.0);
        std::vector<double> intervals;
        for (std::size_t i = 1; i < times_.size(); ++i) {
            if (times_[i - 1] - times_.front() >= skip) {
                intervals.push_back(times_[i] - times_[i - 1]);
            }
        }
        if (intervals.empty()) {
            std::fprintf(stderr, "present-timing: no presents after %.1f s\n", skip);
            return;
        }
        std::ranges::sort(intervals);
        const auto slow =
            std::ranges::count_if(intervals, [](double interval) { return interval > SlowSeconds; });
        std::fprintf(stderr,
                     "present-timing: %zu presents after %.1f s, interval median %.1f ms, p99 %.1f ms, "
                     "%.1f%% over 20 ms\n",
                     intervals.size(), skip, Percentile(intervals, 0.5) * 1000.0,
                     Percentile(intervals, 0.99) * 1000.0,
                     100.0 * static_cast<double>(slow) / static_cast<double>(intervals.size()));
    }

  private:
    std::vector<double> times_;
};

PresentLog presents;

}  // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using Swap = void (*)(SDL_Window*);
    static const auto real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    real(window);
    presents.Presented();
}
