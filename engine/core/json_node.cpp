#include "engine/core/json_node.h"

#include "engine/core/errors.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace Engine {
namespace {

constexpr std::size_t ShownValueLength = 40;

}  // namespace

JsonNode::JsonNode(const JsonValue& value, std::string source)
    : JsonNode(value, std::make_shared<const std::string>(std::move(source)), std::string()) {}

JsonNode::JsonNode(const JsonValue& value, std::shared_ptr<const std::string> source, std::string path)
    : value_(&value), source_(std::move(source)), path_(std::move(path)) {}

JsonNode JsonNode::Member(const std::string& key, const JsonValue& value) const {
    return {value, source_, path_.empty() ? key : path_ + "." + key};
}

bool JsonNode::Has(std::string_view key) const {
    return value_->is_object() && value_->find(key) != value_->end();
}

JsonNode JsonNode::operator[](std::string_view key) const {
    std::optional<JsonNode> member = Find(key);
    if (!member) {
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
    return Member(found.key(), found.value());
}

void JsonNode::ForEachMember(
    const std::function<void(const std::string& key, const JsonNode& value)>& visitor) const {
    ExpectObject();
    for (const auto& [key, value] : value_->items()) {
        visitor(key, Member(key, value));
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
    if (text.size() > ShownValueLength) {
        text = text.substr(0, ShownValueLength) + "...";
    }
    return text;
}

JsonNode JsonNode::At(std::size_t index) const {
    const std::size_t size = Size();
    if (index >= size) {
        Fail("index " + std::to_string(index) + " is past the end of an array of " + std::to_string(size));
    }
    return {(*value_)[index], source_, path_ + "[" + std::to_string(index) + "]"};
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

std::int64_t JsonNode::GetIntegerIn(std::int64_t min, std::int64_t max, const char* kind) const {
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
    if (!(std::abs(value) < FloatLimit)) {
        Fail(value_->dump() + " is out of range for a 32-bit float");
    }
    return static_cast<float>(value);
}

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
    throw JsonError(*source_, path_, reason);
}

void JsonNode::FailExpected(const char* expected) const {
    Fail(std::string("expected ") + expected + ", got " + Describe());
}

}  // namespace Engine
