/*
 * Reads a parsed JSON document through light nodes, each holding a pointer to its value, a pointer
 * to the document's root and a shared source name. Lookups check the value's kind, then hand out a
 * child node pointing into the same document, and the getters check kind and range before
 * converting. A failed check ends in Fail, which only then works out the key path by searching
 * from the root for the value's address. A node must therefore refer to a value inside the
 * document, not to a copy of one.
 */
#include "engine/core/json_node.h"

#include "engine/core/errors.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <vector>

namespace Engine {
namespace {

constexpr std::size_t ShownValueLength = 40;

}  // namespace

// The value becomes its own root, so paths in errors start from it even when it sits inside a
// larger document.
JsonNode::JsonNode(const JsonValue& value, std::string source)
    : JsonNode(value, value, std::make_shared<const std::string>(std::move(source))) {}

JsonNode::JsonNode(const JsonValue& value, const JsonValue& root, std::shared_ptr<const std::string> source)
    : value_(&value), root_(&root), source_(std::move(source)) {}

JsonNode JsonNode::Child(const JsonValue& value) const {
    return {value, *root_, source_};
}

std::string JsonNode::path() const {
    // Every value the search meets, with the step from its container to it: a member's key or an
    // element's index. Kept in a list rather than on the call stack, however deep the document.
    struct Visit {
        const JsonValue* value;
        // An index into `visits` rather than a pointer, because the vector may move its elements
        // as it grows.
        std::size_t container;
        // Null for an array element, which is named by `index` instead.
        const std::string* key;
        std::size_t index;
    };
    std::vector<Visit> visits = {{root_, 0, nullptr, 0}};
    std::vector<std::size_t> pending = {0};
    // Stays 0, the root's own entry, when the search does not meet the value; the path is then
    // empty.
    std::size_t found = 0;
    while (!pending.empty()) {
        const std::size_t at = pending.back();
        pending.pop_back();
        // Compares addresses, not contents, so two equal numbers in one array are still told
        // apart.
        if (visits[at].value == value_) {
            found = at;
            break;
        }
        const JsonValue& value = *visits[at].value;
        if (value.is_object()) {
            for (auto member = value.begin(); member != value.end(); ++member) {
                visits.push_back({&member.value(), at, &member.key(), 0});
                pending.push_back(visits.size() - 1);
            }
        } else if (value.is_array()) {
            for (std::size_t index = 0; index < value.size(); ++index) {
                visits.push_back({&value[index], at, nullptr, index});
                pending.push_back(visits.size() - 1);
            }
        }
    }
    // Pointers into `visits` hold from here on, since it no longer grows. The walk goes from the
    // value up to the root, whose entry 0 adds no step, so the steps are read in reverse below.
    std::vector<const Visit*> steps;
    for (std::size_t visit = found; visit != 0; visit = visits[visit].container) {
        steps.push_back(&visits[visit]);
    }
    std::string path;
    // The steps `objects`, 2 and `speed` give "objects[2].speed"; a key that comes first gets no
    // dot.
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        // Appended piece by piece, which GCC 12's optimiser does not misread as an overlapping copy.
        if ((*step)->key != nullptr) {
            if (!path.empty()) {
                path += '.';
            }
            path += *(*step)->key;
        } else {
            path += '[';
            path += std::to_string((*step)->index);
            path += ']';
        }
    }
    return path;
}

bool JsonNode::Has(std::string_view key) const {
    return value_->is_object() && value_->find(key) != value_->end();
}

JsonNode JsonNode::operator[](std::string_view key) const {
    std::optional<JsonNode> member = Find(key);
    if (!member) {
        // Fail never returns, so the optional holds a member when it is dereferenced below.
        Fail("missing member \"" + std::string(key) + "\"");
    }
    return *std::move(member);
}

std::optional<JsonNode> JsonNode::Find(std::string_view key) const {
    ExpectObject();
    const auto found = value_->find(key);
    if (found == value_->end()) {
        return std::nullopt;
    }
    return Child(found.value());
}

void JsonNode::ForEachMember(
    const std::function<void(const std::string& key, const JsonNode& value)>& visitor) const {
    ExpectObject();
    for (const auto& [key, value] : value_->items()) {
        visitor(key, Child(value));
    }
}

bool JsonNode::isNull() const noexcept {
    return value_->is_null();
}

bool JsonNode::isString() const noexcept {
    return value_->is_string();
}

bool JsonNode::isArray() const noexcept {
    return value_->is_array();
}

std::string JsonNode::Describe() const {
    if (value_->is_object()) {
        return "an object";
    }
    if (value_->is_array()) {
        return "an array";
    }
    std::string text = value_->dump();
    // A text of exactly 40 bytes is kept whole; one of 41 becomes its first 40 and the dots.
    if (text.size() > ShownValueLength) {
        text = text.substr(0, ShownValueLength) + "...";
    }
    return text;
}

JsonNode JsonNode::At(std::size_t index) const {
    // Size comes first so that a value that is not an array is reported as such, not as a bad
    // index.
    const std::size_t size = Size();
    if (index >= size) {
        Fail("index " + std::to_string(index) + " is past the end of an array of " + std::to_string(size));
    }
    return Child((*value_)[index]);
}

std::size_t JsonNode::Size() const {
    ExpectArray();
    return value_->size();
}

void JsonNode::ExpectObject() const {
    if (!value_->is_object()) {
        FailExpected("an object");
    }
}

void JsonNode::ExpectArray() const {
    if (!value_->is_array()) {
        FailExpected("an array");
    }
}

bool JsonNode::GetBool() const {
    if (!value_->is_boolean()) {
        FailExpected("a boolean");
    }
    return value_->get<bool>();
}

std::int32_t JsonNode::GetInt() const {
    return static_cast<std::int32_t>(GetIntegerIn(std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max(),
                                                  "a 32-bit integer"));
}

std::int64_t JsonNode::GetLong() const {
    return GetIntegerIn(std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                        "a 64-bit integer");
}

// Takes only numbers stored as integers, so 3.0 is refused although its value is whole. `max` must
// not be negative and `min` must not be above 0, because the unsigned branch compares with `max`
// alone.
std::int64_t JsonNode::GetIntegerIn(std::int64_t min, std::int64_t max, const char* kind) const {
    // Tested first because is_number_integer is also true for unsigned numbers. Comparing as
    // unsigned catches 9223372036854775808, which would turn negative if it were read as a signed
    // 64-bit value.
    if (value_->is_number_unsigned()) {
        const auto value = value_->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(max)) {
            Fail(value_->dump() + " is out of range for " + kind);
        }
        return static_cast<std::int64_t>(value);
    }
    if (!value_->is_number_integer()) {
        FailExpected("an integer");
    }
    const auto value = value_->get<std::int64_t>();
    if (value < min || value > max) {
        Fail(value_->dump() + " is out of range for " + kind);
    }
    return value;
}

float JsonNode::GetFloat() const {
    // Halfway between the largest float and the next power of two: everything below rounds to a
    // finite float (3.4028235e+38, the largest float's shortest decimal, lies just above it).
    constexpr double FloatLimit = 0x1.ffffffp+127;
    const double value = GetDouble();
    // Negated so that NaN fails too. The limit itself is refused, as that tie would round to
    // infinity; 1e39 fails, while 3.4028235e+38 passes and rounds down to the largest float.
    if (!(std::abs(value) < FloatLimit)) {
        Fail(value_->dump() + " is out of range for a 32-bit float");
    }
    return static_cast<float>(value);
}

// Integers count as numbers here, so 3 reads as 3.0; beyond 2^53 an integer may be rounded.
double JsonNode::GetDouble() const {
    if (!value_->is_number()) {
        FailExpected("a number");
    }
    return value_->get<double>();
}

const std::string& JsonNode::GetString() const {
    if (!value_->is_string()) {
        FailExpected("a string");
    }
    return value_->get_ref<const std::string&>();
}

void JsonNode::Fail(const std::string& reason) const {
    throw JsonError(*source_, path(), reason);
}

void JsonNode::FailExpected(const char* expected) const {
    Fail(std::string("expected ") + expected + ", got " + Describe());
}

}  // namespace Engine
