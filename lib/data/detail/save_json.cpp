/*
 * Converts the save lists to JSON text and back. Both directions walk the fields through
 * Engine::Reflect::ForEachField, so a field's reflected name is its member name in the text.
 * Writing passes each list through ListToJson, which calls ElementToJson for its elements; reading
 * mirrors this with ReadList and ReadElement, and a list holder leads either pair one level
 * deeper. ReadSaveJson checks the member names first, then fills a copy and moves it over the
 * caller's data last.
 */
#include "lib/data/detail/save_json.h"

#include "engine/core/errors.h"
#include "engine/core/json.h"
#include "engine/core/json_node.h"
#include "engine/core/reflect.h"
#include "lib/errors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZeltoLib::DataManagement::detail {
namespace {

using Engine::JsonNode;
using Engine::JsonValue;

constexpr const char* HolderMember = "list";
constexpr const char* NaNText = "NaN";
constexpr const char* InfinityText = "Infinity";
constexpr const char* NegativeInfinityText = "-Infinity";

// A holder type left out of this list would not compile in ReadElement, whose last branch asserts
// it.
template <class T>
inline constexpr bool IsHolder =
    std::is_same_v<T, SerializableData::IntList> || std::is_same_v<T, SerializableData::StringList> ||
    std::is_same_v<T, SerializableData::FloatList>;

// Declared ahead because ElementToJson and ListToJson call each other for list holders.
template <class List>
JsonValue ListToJson(const List& list);

JsonValue FloatToJson(float value) {
    if (std::isnan(value)) {
        return NaNText;
    }
    if (std::isinf(value)) {
        return value > 0.0f ? InfinityText : NegativeInfinityText;
    }
    return Engine::Json::ToValue(value);
}

template <class T>
JsonValue ElementToJson(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        return FloatToJson(value);
    } else if constexpr (IsHolder<T>) {
        JsonValue holder = JsonValue::object();
        holder.emplace(HolderMember, ListToJson(*value.list));
        return holder;
    } else {
        return JsonValue(value);
    }
}

template <class List>
JsonValue ListToJson(const List& list) {
    JsonValue array = JsonValue::array();
    // A const std::vector<bool> hands out plain bools, so this serves it as well.
    for (const auto& element : list) {
        array.push_back(ElementToJson(element));
    }
    return array;
}

template <class T>
void ReadList(const JsonNode& node, std::vector<T>& out);

// Takes the three special texts by exact spelling, so "nan" or a quoted "1.5" goes to Fail. A
// value that is not a string is left to GetFloat.
float ReadFloat(const JsonNode& node) {
    if (node.value().is_string()) {
        const std::string& text = node.GetString();
        if (text == NaNText) {
            return std::nanf("");
        }
        if (text == InfinityText) {
            return HUGE_VALF;
        }
        if (text == NegativeInfinityText) {
            return -HUGE_VALF;
        }
        node.Fail(R"(expected a number, "NaN", "Infinity" or "-Infinity", got ")" + text + "\"");
    }
    return node.GetFloat();
}

template <class T>
void ReadElement(const JsonNode& node, T& value) {
    if constexpr (std::is_same_v<T, std::int32_t>) {
        value = node.GetInt();
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        value = node.GetLong();
    } else if constexpr (std::is_same_v<T, bool>) {
        value = node.GetBool();
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = node.GetString();
    } else if constexpr (std::is_same_v<T, float>) {
        value = ReadFloat(node);
    } else {
        static_assert(IsHolder<T>, "a save list holds numbers, flags, texts or list holders");
        // Checked before the lookup, since a misspelt "list" would otherwise pass for a holder
        // without one.
        node.ForEachMember([](const std::string& key, const JsonNode& member) {
            if (key != HolderMember) {
                member.Fail("a list holder has no such member, only \"list\"");
            }
        });
        // Without the member the holder keeps the empty list it was made with, so {} reads as an
        // empty list.
        if (const std::optional<JsonNode> list = node.Find(HolderMember)) {
            ReadList(*list, *value.list);
        }
    }
}

// Collects the elements aside and replaces the content of `out` only at the end, so an exception
// partway leaves `out` as it was. Old elements are not merged: three stored values and the text
// [7] leave just 7.
template <class T>
void ReadList(const JsonNode& node, std::vector<T>& out) {
    const std::size_t size = node.Size();
    std::vector<T> list;
    list.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        // A fresh element each time: a holder gets a list of its own.
        T element{};
        ReadElement(node.At(i), element);
        list.push_back(std::move(element));
    }
    out = std::move(list);
}

/// A member the form does not have (a misspelt list name) would be lost by the next save, which
/// writes only the sixteen lists: such a text is not a save.
void ExpectOnlySaveMembers(const JsonNode& root, const SerializableData& form) {
    std::vector<std::string_view> names;
    Engine::Reflect::ForEachField(form,
                                  [&names](const char* name, const auto&) { names.emplace_back(name); });
    root.ForEachMember([&names](const std::string& key, const JsonNode& member) {
        if (std::find(names.begin(), names.end(), key) == names.end()) {
            member.Fail("the save data has no such member");
        }
    });
}

// Also true for an empty text. The four characters are the whitespace JSON allows; any other
// character sends the text on to the parser.
bool IsBlank(std::string_view text) noexcept {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

std::string WriteSaveJson(const SerializableData& data) {
    JsonValue object = JsonValue::object();
    Engine::Reflect::ForEachField(
        data, [&object](const char* name, const auto& list) { object.emplace(name, ListToJson(list)); });
    // A JsonError from the conversion to text leaves as a SaveDataError carrying the same reason.
    try {
        return Engine::Json::Write(object);
    } catch (const Engine::JsonError& error) {
        throw SaveDataError("the save data cannot be written: " + error.reason);
    }
}

void ReadSaveJson(std::string_view text, SerializableData& data, std::string_view source) {
    // An empty text is not valid JSON, so this has to come before the parse.
    if (IsBlank(text)) {
        return;
    }
    const JsonValue document = Engine::Json::Parse(text, source);
    const JsonNode root(document, std::string(source));
    ExpectOnlySaveMembers(root, data);
    // Read into a copy, so that a wrong value halfway through changes nothing; each list read is
    // replaced whole, with fresh holders, so the copy shares nothing it changes.
    SerializableData read = data;
    // Each member is looked up on its own: with only intKeys in the text, intValues keeps its old
    // content, and the lengths of the two lists are not compared here.
    Engine::Reflect::ForEachField(read, [&root](const char* name, auto& list) {
        if (const std::optional<JsonNode> member = root.Find(name)) {
            ReadList(*member, list);
        }
    });
    data = std::move(read);
}

}  // namespace ZeltoLib::DataManagement::detail
