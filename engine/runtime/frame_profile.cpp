#include "engine/runtime/frame_profile.h"

#include "base/assert.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace Engine {
namespace {

// Per-frame totals are kept as a histogram, so a run of any length costs the same memory: bucket 0
// holds the frames without time, bucket b > 0 the totals from Ratio^(b-1) to Ratio^b nanoseconds.
constexpr double Ratio = 1.01;
constexpr int BucketCount = 2600;  // past 10 s a frame
constexpr double NanosecondsPerMillisecond = 1e6;

int BucketOf(std::int64_t nanoseconds) {
    if (nanoseconds <= 0) {
        return 0;
    }
    const int bucket = 1 + static_cast<int>(std::log(static_cast<double>(nanoseconds)) / std::log(Ratio));
    return std::min(bucket, BucketCount - 1);
}

// The middle of a bucket, in nanoseconds.
double ValueOf(int bucket) {
    return bucket == 0 ? 0.0 : std::pow(Ratio, bucket - 0.5);
}

struct Timing {
    std::string key;
    std::int64_t frameTotal = 0;
    std::int64_t maximum = 0;
    std::vector<int> histogram = std::vector<int>(BucketCount, 0);
};

struct Profile {
    bool running = false;
    int frames = 0;
    std::vector<std::unique_ptr<Timing>> sections;
};

// Never destroyed, like the runtime's own state: a report may be read late.
Profile& State() {
    static Profile& profile = *new Profile();
    return profile;
}

}  // namespace

void FrameProfile::Start() {
    Profile& profile = State();
    // Sections keep their ids, which the timed parts hold on to.
    for (const std::unique_ptr<Timing>& section : profile.sections) {
        section->frameTotal = 0;
        section->maximum = 0;
        std::fill(section->histogram.begin(), section->histogram.end(), 0);
    }
    profile.frames = 0;
    profile.running = true;
}

void FrameProfile::Stop() {
    State().running = false;
}

bool FrameProfile::running() noexcept {
    return State().running;
}

std::string FrameProfile::Key(FrameStage stage, std::string_view part) {
    std::string key(ToString(stage));
    key += " | ";
    key += part;
    return key;
}

int FrameProfile::Section(std::string_view key) {
    Profile& profile = State();
    for (std::size_t i = 0; i < profile.sections.size(); ++i) {
        if (profile.sections[i]->key == key) {
            return static_cast<int>(i);
        }
    }
    auto section = std::make_unique<Timing>();
    section->key = key;
    // The frames before its first use had no time in it.
    section->histogram[0] = profile.frames;
    profile.sections.push_back(std::move(section));
    return static_cast<int>(profile.sections.size() - 1);
}

void FrameProfile::Add(int section, Clock::duration elapsed) {
    Profile& profile = State();
    ZELTO_ASSERT(section >= 0 && section < static_cast<int>(profile.sections.size()), "a profile section");
    profile.sections[static_cast<std::size_t>(section)]->frameTotal +=
        std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count();
}

void FrameProfile::EndFrame() {
    Profile& profile = State();
    for (const std::unique_ptr<Timing>& section : profile.sections) {
        ++section->histogram[static_cast<std::size_t>(BucketOf(section->frameTotal))];
        section->maximum = std::max(section->maximum, section->frameTotal);
        section->frameTotal = 0;
    }
    ++profile.frames;
}

int FrameProfile::frames() noexcept {
    return State().frames;
}

FrameProfile::Figures FrameProfile::Of(std::string_view key) {
    const Profile& profile = State();
    Figures figures;
    figures.frames = profile.frames;
    for (const std::unique_ptr<Timing>& section : profile.sections) {
        if (section->key != key) {
            continue;
        }
        // The lower median: the first bucket that reaches half the frames.
        const int half = (profile.frames + 1) / 2;
        int seen = 0;
        int bucket = 0;
        while (bucket < BucketCount - 1 &&
               seen + section->histogram[static_cast<std::size_t>(bucket)] < half) {
            seen += section->histogram[static_cast<std::size_t>(bucket)];
            ++bucket;
        }
        const auto maximum = static_cast<double>(section->maximum);
        figures.medianMilliseconds = std::min(ValueOf(bucket), maximum) / NanosecondsPerMillisecond;
        figures.maximumMilliseconds = maximum / NanosecondsPerMillisecond;
    }
    return figures;
}

std::vector<std::string> FrameProfile::Keys() {
    std::vector<std::string> keys;
    for (const std::unique_ptr<Timing>& section : State().sections) {
        keys.push_back(section->key);
    }
    return keys;
}

}  // namespace Engine
