/*
 * Holds the type-independent checks behind the field kind templates, so those only convert the
 * results to their own types. Input that does not fit is reported through the node's Fail, which
 * ties the message to the offending value. Floats are read into a buffer the caller provides, and
 * enumerators come back as an index into the caller's list.
 */
#include "engine/core/field_kind.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Engine::detail {

std::int64_t ReadInteger(const JsonNode& node, std::int64_t min, std::int64_t max) {
    const std::int64_t value = node.GetLong();
    if (value < min || value > max) {
        node.Fail(std::to_string(value) + " is out of range (" + std::to_string(min) + " to " +
                  std::to_string(max) + ")");
    }
    return value;
}

std::uint64_t ReadUnsigned64(const JsonNode& node) {
    // Values above the signed 64-bit maximum fit only here; the signed path below takes other
    // nodes and rejects -1 by its lower bound of 0.
    if (node.value().is_number_unsigned()) {
        return node.value().get<std::uint64_t>();
    }
    return static_cast<std::uint64_t>(ReadInteger(node, 0, std::numeric_limits<std::int64_t>::max()));
}

void ReadFloats(const JsonNode& node, std::span<float> out, bool optionalLast) {
    // Size is asked only of arrays; for other nodes the count stays 0 and the message describes
    // the node instead.
    const std::size_t count = node.isArray() ? node.Size() : 0;
    const bool fits = node.isArray() && (count == out.size() || (optionalLast && count + 1 == out.size()));
    if (!fits) {
        const std::string numbers = optionalLast
                                        ? std::to_string(out.size() - 1) + " or " + std::to_string(out.size())
                                        : std::to_string(out.size());
        const std::string got = node.isArray() ? "an array of " + std::to_string(count) : node.Describe();
        node.Fail("expected an array of " + numbers + " numbers, got " + got);
    }
    // Runs to `count`, not `out.size()`: for a colour [1, 0.5, 0] the fourth slot keeps the
    // caller's preset 1.
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = node.At(i).GetFloat();
    }
}

void WriteFloats(std::span<const float> values, FieldWriter& writer) {
    writer.BeginArray();
    for (const float value : values) {
        writer.Float(value);
    }
    writer.EndArray();
}

std::size_t FindEnumerator(const JsonNode& node, std::span<const char* const> names) {
    const std::string& name = node.GetString();
    std::string known;
    // Each miss adds its name to `known`, so the list is complete when the loop ends without a
    // match.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (name == names[i]) {
            return i;
        }
        known += (i == 0 ? "" : ", ") + std::string(names[i]);
    }
    node.Fail("\"" + name + "\" is not one of " + known);
}

void UnknownMember(const JsonNode& member, const FieldReader& reader) {
    if (reader.unknownMembers() == FieldReader::UnknownMembers::Fail) {
        member.Fail("unknown field");
    }
}

}  // namespace Engine::detail
