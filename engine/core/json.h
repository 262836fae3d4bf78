#pragma once

#include "engine/core/field_kind.h"
#include "engine/core/field_reader.h"
#include "engine/core/field_writer.h"
#include "engine/core/json_node.h"
#include "engine/core/reflect.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

/// JSON text for the engine: parsing with errors that name the source and the position, compact
/// order-preserving writing, and conversion of reflected records (see ZELTO_REFLECT) through their
/// field kinds (engine/core/field_kind.h), in the same forms as scene and data files: a record is an
/// object whose members are its fields in field-list order, lists are arrays, nested records objects,
/// vectors [x, y, z], described enums their enumerator's name. Floats are written as the shortest
/// decimal that reads back to the same float. Reading ignores members that name no field (the
/// formats' one difference, FieldReader::UnknownMembers).
class Json {
  public:
    /// The deepest arrays and objects nest in a text Parse takes, far beyond what any of our files
    /// needs (a scene's objects nest at most 100 levels, two of these each).
    static constexpr std::size_t MostNesting = 512;

    /// The whole text as one JSON value; a JsonError names `source`, the line and the column (bytes,
    /// from 1) of a syntax error, or the key path of a member named twice in one object ("duplicate
    /// member"), or says that arrays and objects nest deeper than MostNesting. Every JSON text the
    /// engine reads goes through here.
    [[nodiscard]] static JsonValue Parse(std::string_view text, std::string_view source);
    /// Parse of a file's text, with the file's path as the source; FileError when it cannot be read.
    [[nodiscard]] static JsonValue ParseFile(const std::filesystem::path& path);
    /// Compact text: no spaces or line breaks, object members in their stored order. JsonError for a
    /// string that is not valid UTF-8.
    [[nodiscard]] static std::string Write(const JsonValue& value);

    /// Whether values of `T` convert both ways: a field kind that can be written (not a reference to
    /// an object or a resource). A record's own fields are checked where it is converted.
    template <typename T>
    static constexpr bool IsSupported = IsWritableFieldKind<T>;

    /// `value` as JSON; JsonError naming the field for a NaN or infinite float or double.
    template <typename T>
    [[nodiscard]] static JsonValue ToValue(const T& value) {
        FieldWriter writer;
        detail::WriteField(value, writer);
        return writer.TakeValue();
    }

    /// The record as compact JSON text.
    template <typename Record>
    [[nodiscard]] static std::string ToJson(const Record& record) {
        static_assert(Reflect::IsReflected<Record>,
                      "Json::ToJson takes a record declared with ZELTO_REFLECT");
        FieldWriter writer;
        detail::WriteField(record, writer);
        return writer.TakeText();
    }

    /// Reads `node` into `value`: scalars and lists are replaced, records take the members present and
    /// keep their other fields; members that name no field are ignored. May leave `value` partly
    /// assigned when it throws.
    template <typename T>
    static void ReadOverwrite(const JsonNode& node, T& value) {
        static_assert(IsSupported<T>, "Json::ReadOverwrite takes a type Json::IsSupported accepts");
        FieldReader reader(FieldReader::UnknownMembers::Ignore);
        detail::ReadField(node, value, reader);
    }

    /// Overwrites the fields of `record` that `text` holds and leaves the others; an empty or blank text
    /// changes nothing. On a JsonError (syntax, or a value of the wrong kind) a copyable record is left
    /// as it was. `source` names the text in errors.
    template <typename Record>
    static void FromJsonOverwrite(std::string_view text, Record& record,
                                  std::string_view source = "JSON text") {
        static_assert(Reflect::IsReflected<Record>,
                      "Json::FromJsonOverwrite takes a record declared with ZELTO_REFLECT");
        if (IsBlank(text)) {
            return;
        }
        const JsonValue document = Parse(text, source);
        const JsonNode root(document, std::string(source));
        root.ExpectObject();
        if constexpr (std::is_copy_constructible_v<Record> && std::is_move_assignable_v<Record>) {
            // Read into a copy, so that a wrong value halfway through changes nothing.
            Record updated = record;
            ReadOverwrite(root, updated);
            record = std::move(updated);
        } else {
            ReadOverwrite(root, record);
        }
    }

  private:
    [[nodiscard]] static bool IsBlank(std::string_view text) noexcept;
};

}  // namespace Engine
