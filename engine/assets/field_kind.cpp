/*
 * Checks JSON values against limits, lengths and name lists that the FieldKind readers pass in,
 * and words the errors. The readers then convert the result to the field's own type. A value that
 * breaks a rule ends the read in node.Fail, so the code after a check relies on it.
 */
#include "engine/assets/field_kind.h"

#include "engine/assets/type_registry.h"
#include "engine/core/object_access.h"
#include "engine/core/type_name.h"

#include <string>

namespace Engine {
namespace {

constexpr std::size_t kShownValueLength = 40;

/// What a value is, for "expected ..., got ..." messages.
std::string Describe(const JsonValue& value) {
    if (value.is_array()) {
        return "an array of " + std::to_string(value.size());
    }
    if (value.is_object()) {
        return "an object";
    }
    std::string text = value.dump();
    if (text.size() > kShownValueLength) {
        text = text.substr(0, kShownValueLength) + "...";
    }
    return text;
}

}  // namespace

namespace detail {

// The check runs on 64 bits, before the caller narrows the result: 300 for an 8-bit unsigned field
// fails against 0 to 255 instead of wrapping to 44.
std::int64_t ReadInteger(const JsonNode& node, std::int64_t min, std::int64_t max) {
    const std::int64_t value = node.GetLong();
    if (value < min || value > max) {
        node.Fail(std::to_string(value) + " is out of range (" + std::to_string(min) + " to " +
                  std::to_string(max) + ")");
    }
    return value;
}

void ReadFloats(const JsonNode& node, std::span<float> out, bool optionalLast) {
    const JsonValue& value = node.Value();
    const std::size_t count = value.is_array() ? value.size() : 0;
    const bool fits = value.is_array() && (count == out.size() || (optionalLast && count + 1 == out.size()));
    if (!fits) {
        const std::string numbers = optionalLast
                                        ? std::to_string(out.size() - 1) + " or " + std::to_string(out.size())
                                        : std::to_string(out.size());
        node.Fail("expected an array of " + numbers + " numbers, got " + Describe(value));
    }
    // Stops at count, not out.size(): a colour given as three numbers (3 + 1 == 4) keeps the
    // caller's alpha of 1.
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = node.At(i).GetFloat();
    }
}

// The caller uses the index on a parallel array of values, so both arrays must share one order.
std::size_t FindEnumerator(const JsonNode& node, std::span<const char* const> names) {
    const std::string& name = node.GetString();
    std::string known;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (name == names[i]) {
            return i;
        }
        known += (i == 0 ? "" : ", ") + std::string(names[i]);
    }
    node.Fail("\"" + name + "\" is not one of " + known);
}

std::string TypeLabel(const std::type_info& type) {
    if (const RegisteredType* registered = TypeRegistry::Find(type)) {
        return registered->name;
    }
    return TypeNameOf(type);
}

}  // namespace detail
}  // namespace Engine
