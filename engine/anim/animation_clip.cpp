/*
 * Turns playing time into a time inside the clip, and a curve's keys into the value at such a
 * time. Two small lookups give a property's component count and its name.
 */
#include "engine/anim/animation_clip.h"

#include "engine/math/mathf.h"

#include <algorithm>

namespace Engine {

AnimationClip::~AnimationClip() = default;

Vector4 AnimationClip::Curve::Evaluate(float time) const noexcept {
    // Finds the first key strictly later than `time`, which needs the keys sorted. With keys at 0,
    // 1, 1 and 2, time 1 yields the key at 2, so `from` is the second key at 1.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Key& key) { return t < key.time; });
    if (next == keys.begin()) {
        return keys.front().value;
    }
    if (next == keys.end()) {
        return keys.back().value;
    }
    const Key& from = *(next - 1);
    // Above 0: `next` is the first key after `time`, `from` the last at or before it.
    const float fraction = (time - from.time) / (next->time - from.time);
    // The earlier key decides the shape of the segment. Between keys at 1 and 3, time 1.5 gives a
    // fraction of 0.25.
    switch (from.interpolation) {
        case Interpolation::Step:
            return from.value;
        case Interpolation::Linear:
            return Vector4::LerpUnclamped(from.value, next->value, fraction);
        case Interpolation::Smooth:
            return Vector4::LerpUnclamped(from.value, next->value, Mathf::SmoothStep(0.0f, 1.0f, fraction));
    }
    return from.value;
}

float AnimationClip::ClipTime(float seconds) const noexcept {
    // With a length of 2, second 5 becomes 1 when looping and 2 when not.
    return loop_ ? Mathf::Repeat(seconds, length_) : Mathf::Clamp(seconds, 0.0f, length_);
}

int AnimationClip::ComponentCount(Property property) noexcept {
    switch (property) {
        case Property::LocalPosition:
        case Property::LocalRotation:
        case Property::LocalScale:
            return 3;
        case Property::Color:
            return 4;
        case Property::Alpha:
            return 1;
    }
    return 0;
}

const char* AnimationClip::PropertyName(Property property) noexcept {
    switch (property) {
        case Property::LocalPosition:
            return "localPosition";
        case Property::LocalRotation:
            return "localRotation";
        case Property::LocalScale:
            return "localScale";
        case Property::Color:
            return "color";
        case Property::Alpha:
            return "alpha";
    }
    return "?";
}

}  // namespace Engine
