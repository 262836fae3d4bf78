// Reading a clip file into an AnimationClip, with every rule the file must keep.
#include "engine/anim/animation_clip.h"
#include "engine/anim/detail/bound_text.h"
#include "engine/assets/resource_kind.h"
#include "engine/core/field_kind.h"
#include "engine/core/json_node.h"
#include "engine/core/reflect.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
namespace {

using detail::BoundText;

using Property = AnimationClip::Property;
using Interpolation = AnimationClip::Interpolation;

// The members read as fields; the rest each reader reads itself.

struct ClipEntry {
    // Stays 0 when the file gives no length. ReadResource asks Has whether one was written, so a
    // written 0 is refused while a missing one is allowed.
    float length = 0.0f;
    bool loop = false;
    ZELTO_REFLECT(ClipEntry, (), (length, loop))
};

struct CurveEntry {
    std::string path;
    std::string property;
    ZELTO_REFLECT(CurveEntry, (), (path, property))
};

struct KeyEntry {
    float time = 0.0f;
    Interpolation interpolation = Interpolation::Linear;
    ZELTO_REFLECT(KeyEntry, (), (time, interpolation))
};

// The members each reader takes from the node itself, handed to ReadFields beside the struct whose
// fields it fills.
constexpr std::array<std::string_view, 1> ClipOwnKeys = {"curves"};
constexpr std::array<std::string_view, 1> CurveOwnKeys = {"keys"};
constexpr std::array<std::string_view, 1> KeyOwnKeys = {"value"};

/// A number as a file would hold it: "0.5", "2".
std::string Number(float value) {
    // to_chars without a format picks the shortest text that reads back as the same float, which
    // fits easily. It writes no terminating zero, so the string is cut at written.ptr.
    std::array<char, 32> text{};
    const std::to_chars_result written = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), written.ptr);
}

/// Why `node`, seconds from `least` to the longest clip, is refused.
[[noreturn]] void FailSeconds(const JsonNode& node, const char* what, float least) {
    node.Fail(std::string(what) + " must lie within " + BoundText(least) + " and " +
              BoundText(AnimationClip::MaxLength) + " seconds, got " + node.Describe());
}

// The properties a file can name. One left out of this list is refused by ReadProperty even if the
// enum has it.
constexpr std::array<Property, 5> Properties = {Property::LocalPosition, Property::LocalRotation,
                                                Property::LocalScale, Property::Color, Property::Alpha};

Property ReadProperty(const JsonNode& node, const std::string& name) {
    // Gathers the names passed over while searching; a match returns early, so when the loop runs
    // out it holds the complete list for the message.
    std::string known;
    for (const Property property : Properties) {
        if (name == AnimationClip::PropertyName(property)) {
            return property;
        }
        known += (known.empty() ? "" : ", ") + std::string(AnimationClip::PropertyName(property));
    }
    node.Fail("no property \"" + name + "\"; a curve animates one of " + known);
}

/// Child names joined by '/': no empty names, no leading or trailing '/'.
void CheckPath(const JsonNode& node, const std::string& path) {
    // An empty path is valid and means the animated object itself.
    if (path.empty()) {
        return;
    }
    std::size_t start = 0;
    // The bound includes path.size() so that a trailing '/' is caught: "a/" gives the name "a",
    // then start is 2, the size, and end is 2 as well, an empty name. For "a" start jumps from 0
    // to 2 and the loop ends.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (end == start) {
            node.Fail("\"" + path + "\" has an empty name; a path is child names joined by '/'");
        }
        start = end + 1;
    }
}

float ReadComponent(const JsonNode& node) {
    const float value = node.GetFloat();
    // Written as a negated test so that NaN, for which every ordering is false, is refused too.
    if (!(std::abs(value) <= AnimationClip::MaxValue)) {
        node.Fail(node.Describe() + " is out of range (" + BoundText(-AnimationClip::MaxValue) + " to " +
                  BoundText(AnimationClip::MaxValue) + ")");
    }
    return value;
}

Vector4 ReadValue(const JsonNode& node, Property property) {
    const int count = AnimationClip::ComponentCount(property);
    Vector4 value;
    // A property of one component is a bare number in the file, not an array of one, and is kept
    // in x.
    if (count == 1) {
        value.x = ReadComponent(node);
        return value;
    }
    if (!node.isArray() || node.Size() != static_cast<std::size_t>(count)) {
        node.Fail(std::string("a ") + AnimationClip::PropertyName(property) + " value is " +
                  std::to_string(count) + " numbers, got " + node.Describe());
    }
    for (int i = 0; i < count; ++i) {
        value[i] = ReadComponent(node.At(static_cast<std::size_t>(i)));
    }
    return value;
}

void CheckCount(const JsonNode& list, std::size_t most, const char* what, const char* holder) {
    // Checked first, so that the sizes below are those of an array. Exactly `most` entries are
    // still accepted.
    list.ExpectArray();
    if (list.Size() == 0) {
        list.Fail(std::string("a ") + holder + " needs at least one " + what);
    }
    if (list.Size() > most) {
        list.Fail(std::string("a ") + holder + " holds at most " + std::to_string(most) + " " + what +
                  "s, this one has " + std::to_string(list.Size()));
    }
}

AnimationClip::Key ReadKey(const JsonNode& node, Property property, FieldReader& reader,
                           const AnimationClip::Key* previous) {
    KeyEntry entry;
    ReadFields(node, entry, reader, KeyOwnKeys);
    const JsonNode time = node["time"];
    // NaN fails this negated range test; it would slip through the order test below, where
    // comparing with it is false.
    if (!(entry.time >= 0.0f && entry.time <= AnimationClip::MaxLength)) {
        FailSeconds(time, "a key's time", 0.0f);
    }
    // Equal times are allowed: keys at 0.5 and 0.5 pass, 0.5 followed by 0.4 is refused.
    // `previous` is null for a curve's first key.
    if (previous != nullptr && entry.time < previous->time) {
        time.Fail("keys go in time order: a key at " + Number(entry.time) + " s comes after one at " +
                  Number(previous->time) + " s");
    }
    AnimationClip::Key key;
    key.time = entry.time;
    key.interpolation = entry.interpolation;
    key.value = ReadValue(node["value"], property);
    return key;
}

AnimationClip::Curve ReadCurve(const JsonNode& node, FieldReader& reader) {
    CurveEntry entry;
    ReadFields(node, entry, reader, CurveOwnKeys);
    // The path may be left out; entry.path then stays empty and the curve animates the object
    // itself.
    if (const std::optional<JsonNode> path = node.Find("path")) {
        CheckPath(*path, entry.path);
    }
    AnimationClip::Curve curve;
    curve.path = std::move(entry.path);
    // Must be known before the keys are read, since it decides how many numbers each key's value
    // has.
    curve.property = ReadProperty(node["property"], entry.property);
    const JsonNode keys = node["keys"];
    CheckCount(keys, AnimationClip::MaxKeys, "key", "curve");
    for (std::size_t i = 0; i < keys.Size(); ++i) {
        // Points into curve.keys, so it is good only until the push_back below, which may move the
        // keys.
        const AnimationClip::Key* previous = curve.keys.empty() ? nullptr : &curve.keys.back();
        AnimationClip::Key key = ReadKey(keys.At(i), curve.property, reader, previous);
        curve.keys.push_back(key);
    }
    return curve;
}

}  // namespace

void AnimationClip::ReadResource(AnimationClip& clip, const ResourceFile& file) {
    // Everything is gathered in locals, and the clip's members are set only after the whole file
    // has been read and checked.
    ClipEntry entry;
    std::vector<Curve> curves;
    bool hasLength = false;
    float lastKey = 0.0f;
    ReadDataResource(file, [&](const JsonNode& root, FieldReader& reader) {
        ReadFields(root, entry, reader, ClipOwnKeys);
        hasLength = root.Has("length");
        if (hasLength && !(entry.length >= MinLength && entry.length <= MaxLength)) {
            FailSeconds(root["length"], "a clip's length", MinLength);
        }
        const JsonNode list = root["curves"];
        CheckCount(list, MaxCurves, "curve", "clip");
        for (std::size_t i = 0; i < list.Size(); ++i) {
            const JsonNode node = list.At(i);
            Curve curve = ReadCurve(node, reader);
            for (const Curve& other : curves) {
                // A path and property may appear once per clip, since two such curves would write
                // the same value. Color and Alpha of one object count as different and may stand
                // together.
                if (other.path == curve.path && other.property == curve.property) {
                    node.Fail(
                        std::string("a second curve for ") + PropertyName(curve.property) + " of " +
                        (curve.path.empty() ? std::string("the animated object") : "\"" + curve.path + "\""));
                }
            }
            // The last key is the latest because ReadKey enforces the order, and it exists because
            // CheckCount refuses an empty list. With a length of 2, a key at 2 passes and one at
            // 2.5 does not.
            const float end = curve.keys.back().time;
            if (hasLength && end > entry.length) {
                node["keys"].At(curve.keys.size() - 1)["time"].Fail("a key after the clip's length (" +
                                                                    Number(entry.length) + " s)");
            }
            lastKey = std::max(lastKey, end);
            curves.push_back(std::move(curve));
        }
        // Without a length of its own the clip ends at its latest key, so a clip with just a key
        // at 0 would last 0 seconds.
        if (!hasLength && lastKey < MinLength) {
            root.Fail("a clip whose keys all lie before " + BoundText(MinLength) +
                      " s needs a length of its own");
        }
    });
    // Curves ending at 1 and 1.5 seconds give a clip of 1.5 when the file states no length.
    clip.length_ = hasLength ? entry.length : lastKey;
    clip.loop_ = entry.loop;
    clip.curves_ = std::move(curves);
}

}  // namespace Engine
