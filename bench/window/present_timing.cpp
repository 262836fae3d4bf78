// Times a window program's presents from outside it, so that any build of `delivery` (an older one
// too) is measured the same way: loaded with LD_PRELOAD, it stands in for SDL_GL_SwapWindow, calls
// SDL's own, and notes when each present returned. It prints to standard error:
// - "present-timing: first present X ms after exec", when ZELTO_EXEC_AT holds the wall-clock time of
//   the exec in seconds (bash's $EPOCHREALTIME just before `exec`);
// - at exit, "present-timing: N presents after S s, interval median X ms, p99 Y ms, Z% over 20 ms",
//   over the presents later than ZELTO_SKIP_SECONDS (default 0) after the first one;
// - at exit, when ZELTO_LOADING_COLOR holds the loading screen's colour ("R,G,B", 0 to 255), the
//   longest interval while the loading screen showed and the longest over the first
//   ZELTO_PLAY_SECONDS (default 3) after it went: "present-timing: loading screen over N presents,
//   longest interval X ms; then M presents over S s, longest interval Y ms". A frame shows the
//   loading screen when its bottom-left pixel has that colour (read from the back buffer before the
//   present, for the first time the screen shows and the seconds after it only).

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <optional>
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

/// The colour ZELTO_LOADING_COLOR names; none when it is unset or not three numbers.
std::optional<std::array<int, 3>> LoadingColor() {
    const char* text = std::getenv("ZELTO_LOADING_COLOR");
    std::array<int, 3> color{};
    if (text == nullptr || std::sscanf(text, "%d,%d,%d", &color[0], &color[1], &color[2]) != 3) {
        return std::nullopt;
    }
    return color;
}

/// Whether the bottom-left pixel of the window's back buffer, the frame about to be presented, has
/// `color` (within a step of rounding either way).
bool CornerHas(const std::array<int, 3>& color) {
    using GetIntegerv = void (*)(GLenum, GLint*);
    using BindFramebuffer = void (*)(GLenum, GLuint);
    using ReadPixels = void (*)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);
    static const auto getIntegerv = reinterpret_cast<GetIntegerv>(SDL_GL_GetProcAddress("glGetIntegerv"));
    static const auto bindFramebuffer =
        reinterpret_cast<BindFramebuffer>(SDL_GL_GetProcAddress("glBindFramebuffer"));
    static const auto readPixels = reinterpret_cast<ReadPixels>(SDL_GL_GetProcAddress("glReadPixels"));
    GLint bound = 0;
    getIntegerv(GL_READ_FRAMEBUFFER_BINDING, &bound);
    bindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    std::array<unsigned char, 4> pixel{};
    readPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(bound));
    for (std::size_t i = 0; i < color.size(); ++i) {
        if (std::abs(static_cast<int>(pixel[i]) - color[i]) > 1) {
            return false;
        }
    }
    return true;
}

class PresentLog {
  public:
    /// Before the present: notes whether the frame shows the loading screen, while that is watched.
    void Presenting() {
        if (!loadingColor_ || (gone_ && times_.back() - times_[*gone_] > playSeconds_)) {
            return;
        }
        const bool shows = CornerHas(*loadingColor_);
        if (shows && !shown_) {
            shown_ = times_.size();
        } else if (!shows && shown_ && !gone_) {
            gone_ = times_.size();
        }
    }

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
        if (loadingColor_) {
            ReportLoading();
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
    /// The longest interval ending at a present from `first` up to (not including) `end`; 0 for none.
    [[nodiscard]] double LongestInterval(std::size_t first, std::size_t end) const {
        double longest = 0.0;
        for (std::size_t i = std::max<std::size_t>(first, 1); i < end; ++i) {
            longest = std::max(longest, times_[i] - times_[i - 1]);
        }
        return longest;
    }

    void ReportLoading() const {
        if (!shown_) {
            std::fprintf(stderr, "present-timing: the loading screen never showed\n");
            return;
        }
        const std::size_t gone = gone_.value_or(times_.size());
        std::fprintf(stderr, "present-timing: loading screen over %zu presents, longest interval %.1f ms",
                     gone - *shown_, LongestInterval(*shown_, gone) * 1000.0);
        if (!gone_) {
            std::fprintf(stderr, "; it did not go\n");
            return;
        }
        // The interval before the first present without it is the first frame of play.
        std::size_t end = gone;
        while (end < times_.size() && times_[end] - times_[gone] <= playSeconds_) {
            ++end;
        }
        std::fprintf(stderr, "; then %zu presents over %.1f s, longest interval %.1f ms\n", end - gone,
                     times_[end - 1] - times_[gone], LongestInterval(gone, end) * 1000.0);
    }

    std::vector<double> times_;
    const std::optional<std::array<int, 3>> loadingColor_ = LoadingColor();
    const double playSeconds_ = Setting("ZELTO_PLAY_SECONDS", 3.0);
    /// The first present that showed the loading screen, and the first after it that did not.
    std::optional<std::size_t> shown_;
    std::optional<std::size_t> gone_;
};

PresentLog presents;

}  // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using Swap = void (*)(SDL_Window*);
    static const auto real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    presents.Presenting();
    real(window);
    presents.Presented();
}
