#pragma once

#include "engine/core/json_node.h"
#include "engine/core/reflect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {
namespace detail {

/// Where a value sits in the record being written, kept on the stack and spelled out only for an error.
struct JsonWritePath {
    enum class Kind : std::uint8_t { Root, Member, Element };
    const JsonWritePath* parent = nullptr;
    Kind kind = Kind::Root;
    const char* key = nullptr;
    std::size_t index = 0;

    [[nodiscard]] std::string ToString() const;
};

template <typename T>
struct JsonIsStdVector : std::false_type {};
template <typename T, typename A>
struct JsonIsStdVector<std::vector<T, A>> : std::true_type {};

template <typename T>
inline constexpr bool kIsJsonScalar =
    std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> ||
    std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
    std::is_enum_v<T> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3>;

template <typename T>
constexpr bool JsonSupported() {
    if constexpr (JsonIsStdVector<T>::value) {
        return JsonSupported<typename T::value_type>();
    } else {
        return kIsJsonScalar<T> || Reflect::IsReflected<T>;
    }
}

template <typename T>
inline constexpr bool kJsonAlwaysFalse = false;

/// The float as the shortest decimal that reads back to it; JsonError for NaN and infinities.
JsonValue JsonFloat(float value, const JsonWritePath& path);
/// JsonError for NaN and infinities.
JsonValue JsonDouble(double value, const JsonWritePath& path);
bool JsonIsBlank(std::string_view text) noexcept;
/// Overwrites `component` when the object `node` has the member `name`.
void JsonReadComponent(const JsonNode& node, const char* name, float& component);

template <typename T>
JsonValue JsonToValue(const T& value, const JsonWritePath& path) {
    using Path = JsonWritePath;
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> ||
                  std::is_same_v<T, std::int64_t> || std::is_same_v<T, std::string>) {
        return JsonValue(value);
    } else if constexpr (std::is_enum_v<T>) {
        using Underlying = std::underlying_type_t<T>;
        using Wide = std::conditional_t<std::is_signed_v<Underlying>, std::int64_t, std::uint64_t>;
        return JsonValue(static_cast<Wide>(static_cast<Underlying>(value)));
    } else if constexpr (std::is_same_v<T, float>) {
        return JsonFloat(value, path);
    } else if constexpr (std::is_same_v<T, double>) {
        return JsonDouble(value, path);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        JsonValue object = JsonValue::object();
        object.emplace("x", JsonFloat(value.x, Path{&path, Path::Kind::Member, "x"}));
        object.emplace("y", JsonFloat(value.y, Path{&path, Path::Kind::Member, "y"}));
        return object;
    } else if constexpr (std::is_same_v<T, Vector3>) {
        JsonValue object = JsonValue::object();
        object.emplace("x", JsonFloat(value.x, Path{&path, Path::Kind::Member, "x"}));
        object.emplace("y", JsonFloat(value.y, Path{&path, Path::Kind::Member, "y"}));
        object.emplace("z", JsonFloat(value.z, Path{&path, Path::Kind::Member, "z"}));
        return object;
    } else if constexpr (JsonIsStdVector<T>::value) {
        using Element = typename T::value_type;
        JsonValue array = JsonValue::array();
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Through a named element so that std::vector<bool>'s proxies work too.
            const Element& element = value[i];
            array.push_back(JsonToValue<Element>(element, Path{&path, Path::Kind::Element, nullptr, i}));
        }
        return array;
    } else if constexpr (Reflect::IsReflected<T>) {
        JsonValue object = JsonValue::object();
        Reflect::ForEachField(value, [&](const char* name, const auto& field) {
            object.emplace(name, JsonToValue(field, Path{&path, Path::Kind::Member, name}));
        });
        return object;
    } else {
        static_assert(
            kJsonAlwaysFalse<T>,
            "Json: unsupported field type. Fields may be bool, int32, int64, float, double, "
            "std::string, an enum, Vector2, Vector3, a reflected record, or a std::vector of these.");
        return JsonValue();
    }
}

template <typename T>
void JsonRead(const JsonNode& node, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        out = node.GetBool();
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        out = node.GetInt();
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        out = node.GetLong();
    } else if constexpr (std::is_same_v<T, float>) {
        out = node.GetFloat();
    } else if constexpr (std::is_same_v<T, double>) {
        out = node.GetDouble();
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = node.GetString();
    } else if constexpr (std::is_enum_v<T>) {
        out = node.GetEnum<T>();
    } else if constexpr (std::is_same_v<T, Vector2>) {
        node.ExpectObject();
        JsonReadComponent(node, "x", out.x);
        JsonReadComponent(node, "y", out.y);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        node.ExpectObject();
        JsonReadComponent(node, "x", out.x);
        JsonReadComponent(node, "y", out.y);
        JsonReadComponent(node, "z", out.z);
    } else if constexpr (JsonIsStdVector<T>::value) {
        using Element = typename T::value_type;
        const std::size_t size = node.Size();
        T list;
        list.reserve(size);
        for (std::size_t i = 0; i < size; ++i) {
            Element element{};
            JsonRead(node.At(i), element);
            list.push_back(std::move(element));
        }
        out = std::move(list);
    } else if constexpr (Reflect::IsReflected<T>) {
        node.ExpectObject();
        Reflect::ForEachField(out, [&](const char* name, auto& field) {
            if (std::optional<JsonNode> member = node.Find(name)) {
                JsonRead(*member, field);
            }
        });
    } else {
        static_assert(
            kJsonAlwaysFalse<T>,
            "Json: unsupported field type. Fields may be bool, int32, int64, float, double, "
            "std::string, an enum, Vector2, Vector3, a reflected record, or a std::vector of these.");
    }
}

}  // namespace detail

/// JSON text for the engine: parsing with errors that name the source and the position, compact
/// order-preserving writing, and conversion of reflected records (see ZELTO_REFLECT). A record is an
/// object whose members are its fields in field-list order; lists are arrays, nested records objects,
/// enums their integer, Vector2 and Vector3 {"x":..,"y":..,"z":..}. Floats are written as the shortest
/// decimal that reads back to the same float.
class Json {
  public:
    /// The whole text as one JSON value; a JsonError names `source`, the line and the column (bytes,
    /// from 1) of a syntax error.
    [[nodiscard]] static JsonValue Parse(std::string_view text, std::string_view source);
    /// Parse of a file's text, with the file's path as the source; FileError when it cannot be read.
    [[nodiscard]] static JsonValue ParseFile(const std::filesystem::path& path);
    /// Compact text: no spaces or line breaks, object members in their stored order. JsonError for a
    /// string that is not valid UTF-8.
    [[nodiscard]] static std::string Write(const JsonValue& value);

    /// Whether values of `T` convert (a scalar of the list above, a reflected record, or a vector of
    /// these). A record's own fields are checked where it is converted.
    template <typename T>
    static constexpr bool IsSupported = detail::JsonSupported<T>();

    /// `value` as JSON; JsonError naming the field for a NaN or infinite float or double.
    template <typename T>
    [[nodiscard]] static JsonValue ToValue(const T& value) {
        return detail::JsonToValue(value, detail::JsonWritePath{});
    }

    /// The record as compact JSON text.
    template <typename Record>
    [[nodiscard]] static std::string ToJson(const Record& record) {
        static_assert(Reflect::IsReflected<Record>,
                      "Json::ToJson takes a record declared with ZELTO_REFLECT");
        return Write(ToValue(record));
    }

    /// Reads `node` into `value`: scalars and lists are replaced, records take the members present and
    /// keep their other fields; members that name no field are ignored. May leave `value` partly
    /// assigned when it throws.
    template <typename T>
    static void ReadOverwrite(const JsonNode& node, T& value) {
        detail::JsonRead(node, value);
    }

    /// Overwrites the fields of `record` that `text` holds and leaves the others; an empty or blank text
    /// changes nothing. On a JsonError (syntax, or a value of the wrong kind) a copyable record is left
    /// as it was. `source` names the text in errors.
    template <typename Record>
    static void FromJsonOverwrite(std::string_view text, Record& record,
                                  std::string_view source = "JSON text") {
        static_assert(Reflect::IsReflected<Record>,
                      "Json::FromJsonOverwrite takes a record declared with ZELTO_REFLECT");
        if (detail::JsonIsBlank(text)) {
            return;
        }
        const JsonValue document = Parse(text, source);
        const JsonNode root(document, std::string(source));
        root.ExpectObject();
        if constexpr (std::is_copy_constructible_v<Record> && std::is_move_assignable_v<Record>) {
            // Read into a copy, so that a wrong value halfway through changes nothing.
            Record updated = record;
            detail::JsonRead(root, updated);
            record = std::move(updated);
        } else {
            detail::JsonRead(root, record);
        }
    }
};

}  // namespace Engine
