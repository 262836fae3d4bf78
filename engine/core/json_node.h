#pragma once

#include "engine/core/json_value.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

/// A value inside a parsed JSON document, with the name of its source and its key path
/// ("objects[2].behaviours[0].speed"), so that a value of the wrong kind gives a JsonError naming the
/// field and what was expected. It borrows the value: the document must outlive the node and every
/// node made from it.
class JsonNode {
  public:
    /// The root of a document; `source` (a file name or a label) is named in errors.
    JsonNode(const JsonValue& value, std::string source);

    [[nodiscard]] const JsonValue& value() const noexcept { return *value_; }
    [[nodiscard]] const std::string& source() const noexcept { return *source_; }
    /// The key path from the root; empty for the root. Worked out when asked for, by a search from the
    /// root: an error needs it, reading does not.
    [[nodiscard]] std::string path() const;

    /// Whether this is an object holding `key`; false for anything else.
    [[nodiscard]] bool Has(std::string_view key) const;
    /// The member `key`; JsonError when this is not an object or has no such member.
    [[nodiscard]] JsonNode operator[](std::string_view key) const;
    /// The member `key`, or nothing when it is absent; JsonError when this is not an object.
    [[nodiscard]] std::optional<JsonNode> Find(std::string_view key) const;
    /// Element `index` of an array; JsonError when this is not an array or the index is past its end.
    [[nodiscard]] JsonNode At(std::size_t index) const;
    /// The number of elements of an array; JsonError for anything else.
    [[nodiscard]] std::size_t Size() const;
    /// Calls `visitor` with the key and the value of every member of an object, in order; JsonError
    /// when this is not an object.
    void ForEachMember(
        const std::function<void(const std::string& key, const JsonNode& value)>& visitor) const;

    [[nodiscard]] bool isNull() const noexcept;
    [[nodiscard]] bool isString() const noexcept;
    [[nodiscard]] bool isArray() const noexcept;
    /// What the value is, for "expected ..., got ..." messages: a scalar as written (cut after 40
    /// characters), "an object" or "an array".
    [[nodiscard]] std::string Describe() const;

    /// JsonError unless this is an object.
    void ExpectObject() const;
    /// JsonError unless this is an array.
    void ExpectArray() const;

    [[nodiscard]] bool GetBool() const;
    /// An integer number (no fraction, no exponent) that fits in 32 bits.
    [[nodiscard]] std::int32_t GetInt() const;
    /// An integer number that fits in 64 bits.
    [[nodiscard]] std::int64_t GetLong() const;
    /// Any number within the range of a float, rounded to the nearest float.
    [[nodiscard]] float GetFloat() const;
    [[nodiscard]] double GetDouble() const;
    /// The string; valid while the document lives.
    [[nodiscard]] const std::string& GetString() const;
    /// An integer within the range of the enum's underlying type; for an enum with a
    /// BOOST_DESCRIBE_ENUM list, one of its enumerators.
    template <typename E>
    [[nodiscard]] E GetEnum() const;

    /// Throws a JsonError naming the source and this node's path.
    [[noreturn]] void Fail(const std::string& reason) const;

  private:
    JsonNode(const JsonValue& value, const JsonValue& root, std::shared_ptr<const std::string> source);
    /// A value inside this one.
    [[nodiscard]] JsonNode Child(const JsonValue& value) const;
    [[nodiscard]] std::int64_t GetIntegerIn(std::int64_t min, std::int64_t max, const char* kind) const;
    [[noreturn]] void FailExpected(const char* expected) const;

    const JsonValue* value_;
    /// The document's root, which holds this value.
    const JsonValue* root_;
    std::shared_ptr<const std::string> source_;
};

template <typename E>
E JsonNode::GetEnum() const {
    static_assert(std::is_enum_v<E>, "JsonNode::GetEnum reads enums");
    using Underlying = std::underlying_type_t<E>;
    static_assert(sizeof(Underlying) <= sizeof(std::int32_t) || std::is_signed_v<Underlying>,
                  "JsonNode: enums are read as 64-bit signed integers");
    const auto value = static_cast<Underlying>(
        GetIntegerIn(static_cast<std::int64_t>(std::numeric_limits<Underlying>::min()),
                     static_cast<std::int64_t>(std::numeric_limits<Underlying>::max()), "this enum"));
    if constexpr (boost::describe::has_describe_enumerators<E>::value) {
        bool known = false;
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>(
            [&](auto enumerator) { known = known || static_cast<Underlying>(enumerator.value) == value; });
        if (!known) {
            Fail(std::to_string(value) + " is not a value of this enum");
        }
    }
    return static_cast<E>(value);
}

}  // namespace Engine
