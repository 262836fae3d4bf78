#pragma once

#include "engine/assets/resource.h"
#include "engine/math/vector4.h"

#include <boost/describe/enum.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct ResourceAccess;
struct ResourceFile;

/// Curves over time for properties of an animated object and of its named children, loaded once from a
/// clip file (`"clips/door_open"`, see docs/scene-format.md) and shared by every controller state that
/// names it. Read-only once loaded; an Animator samples it in the animators stage.
class AnimationClip final : public Resource {
  public:
    static constexpr std::string_view ResourceLabel = "an animation clip";

    /// What a curve animates. Rotations are written and interpolated as Euler angles in degrees (so a
    /// curve can turn more than half a turn between two keys); colours on the object's renderer (its
    /// own material copy) or, without one, its widget.
    enum class Property : std::uint8_t { LocalPosition, LocalRotation, LocalScale, Color, Alpha };

    /// How the value goes from a key to the next: it holds (Step), moves evenly (Linear), or eases out
    /// of the key and into the next, at rest at both (Smooth).
    enum class Interpolation : std::uint8_t { Step, Linear, Smooth };
    BOOST_DESCRIBE_NESTED_ENUM(Interpolation, Step, Linear, Smooth)

    /// The most curves a clip and keys a curve may hold.
    static constexpr std::size_t MaxCurves = 64;
    static constexpr std::size_t MaxKeys = 1024;
    /// The shortest and longest play-through in seconds, of a clip and of a controller state; no key
    /// lies later than the longest. Within them a looping time wraps and a normalized time divides
    /// without leaving float's range, and a key's time keeps a precision below a millisecond.
    static constexpr float MinLength = 0.001f;
    static constexpr float MaxLength = 3600.0f;
    /// The largest magnitude of a key value's component (units, degrees, colour channels): any two
    /// such values interpolate and cross-fade far inside float's range, and keep a precision of about
    /// a hundredth.
    static constexpr float MaxValue = 100000.0f;

    struct Key {
        /// Seconds from the clip's start.
        float time = 0.0f;
        /// The value's components in order (x, y, z; r, g, b, a; an alpha in x); the rest are 0.
        Vector4 value;
        /// How the segment from this key to the next is sampled.
        Interpolation interpolation = Interpolation::Linear;
    };

    struct Curve {
        /// The animated object: child names from the animator's object joined by '/'; empty for the
        /// animator's object itself.
        std::string path;
        Property property = Property::LocalPosition;
        /// At least one, in non-decreasing time order.
        std::vector<Key> keys;

        /// The value at `time` seconds: the first key's before it, the last key's after it. At a time
        /// that two keys share, the later key's value (a jump).
        [[nodiscard]] Vector4 Evaluate(float time) const noexcept;
    };

    ~AnimationClip() override;

    /// Seconds for one play-through; within MinLength and MaxLength.
    [[nodiscard]] float length() const noexcept { return length_; }
    /// A looping clip starts over after its length; one that does not holds its end.
    [[nodiscard]] bool loop() const noexcept { return loop_; }
    /// At least one.
    [[nodiscard]] const std::vector<Curve>& curves() const noexcept { return curves_; }

    /// The time in the clip `seconds` into playing it: wrapped into [0, length) for a looping clip,
    /// clamped into [0, length] for one that does not loop.
    [[nodiscard]] float ClipTime(float seconds) const noexcept;

    /// The number of components a value of `property` has (3, 4, or 1 for an alpha).
    [[nodiscard]] static int ComponentCount(Property property) noexcept;
    /// The property's name in clip files ("localPosition").
    [[nodiscard]] static const char* PropertyName(Property property) noexcept;

    /// Resources calls this to read a clip file; a file that breaks a rule (keys out of order, a value
    /// of the wrong size, too many keys...) is a SceneFileError naming the entry.
    static void ReadResource(AnimationClip& clip, const ResourceFile& file);

  private:
    friend struct ResourceAccess;
    AnimationClip() = default;

    float length_ = 1.0f;
    bool loop_ = false;
    std::vector<Curve> curves_;
};

}  // namespace Engine
