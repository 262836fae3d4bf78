#pragma once

#include "engine/runtime/frame_stage.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Wall-clock time of the frame's parts, frame by frame: the whole frame, each stage, each module
/// step, and whatever else times itself in a section (a level's systems). Each section adds up its
/// time within a frame; at the frame's end that total joins the section's figures, so a section
/// reports the median and the maximum of its per-frame totals. Off by default; while off nothing
/// reads a clock and nothing is kept. Timing never feeds back into play.
class FrameProfile {
  public:
    using Clock = std::chrono::steady_clock;

    /// What one section came to over the frames since Start.
    struct Figures {
        /// Frames counted (a section first timed late counts the frames before as 0).
        int frames = 0;
        /// The median of the per-frame totals, to within 1 %.
        double medianMilliseconds = 0.0;
        /// The largest per-frame total, exactly.
        double maximumMilliseconds = 0.0;
    };

    /// The section of the whole frame.
    static constexpr std::string_view FrameKey = "frame";

    FrameProfile() = delete;

    /// Sets every figure back to 0 and switches timing on. Between frames.
    static void Start();
    /// Switches timing off; the figures stay readable.
    static void Stop();
    [[nodiscard]] static bool running() noexcept;

    /// The key of a part timed inside a stage: "<stage> | <part>" ("Update | scene: every Update").
    [[nodiscard]] static std::string Key(FrameStage stage, std::string_view part);
    /// The id of the section with this key, made at its first use.
    [[nodiscard]] static int Section(std::string_view key);
    /// Adds `elapsed` to the section's total of the current frame.
    static void Add(int section, Clock::duration elapsed);
    /// Ends the frame: every section's total joins its figures and starts again from 0. RunFrame calls
    /// it while timing is on.
    static void EndFrame();

    /// Frames ended since Start.
    [[nodiscard]] static int frames() noexcept;
    /// The section's figures; all 0 for a key never timed.
    [[nodiscard]] static Figures Of(std::string_view key);
    /// Every section's key, in the order of first use since the program began.
    [[nodiscard]] static std::vector<std::string> Keys();

    /// Times its own life into one section.
    class Timer {
      public:
        explicit Timer(int section) noexcept : section_(section), start_(Clock::now()) {}
        ~Timer() { Add(section_, Clock::now() - start_); }
        Timer(const Timer&) = delete;
        Timer& operator=(const Timer&) = delete;

      private:
        int section_;
        Clock::time_point start_;
    };
};

}  // namespace Engine
