#pragma once

#include "engine/core/copy_map.h"
#include "engine/core/field_reader.h"
#include "engine/core/field_writer.h"
#include "engine/core/json_node.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

/// Field kinds: the one description of how a field type of a record is read from JSON, written to it,
/// copied into a copy of its tree and let go of. The JSON helpers (Json), scene and template files,
/// and data resources all go through it, so a value has the same form everywhere. `FieldKind<T>` is
/// the customisation point; a specialisation provides
///   static void Read(const JsonNode& node, T& value, FieldReader& reader);
///   static void Write(const T& value, FieldWriter& writer);   (kinds that can be written)
///   static void Copy(const T& from, T& to, const CopyMap& map);
///   static void ReleaseRefs(T& value) noexcept;
/// Built in here: bool; every integer type; float, double; std::string; enums (an enum described with
/// BOOST_DESCRIBE_ENUM is written by enumerator name and read by name or number, others by number);
/// Vector2/3/4 as [x, y(, z(, w))]; Quaternion as Euler degrees [x, y, z], applied Z, then X, then Y;
/// Color as [r, g, b, a] ([r, g, b] reads as opaque); std::vector of any kind as an array; records
/// with a field list (ZELTO_REFLECT) as an object of their fields. References to scene objects and
/// resources are kinds of the assets (engine/assets), read only from asset files. A new value type
/// adds its own specialisation next to the type.
namespace Engine {

/// The customisation point; see the namespace comment. Unspecialised, a type is not a field kind.
template <class T>
struct FieldKind {};

/// Whether `T` can be a field: read, copied and let go of.
template <class T>
concept IsFieldKind = requires(const JsonNode& node, T& value, const T& from, FieldReader& reader,
                               const CopyMap& map) {
    FieldKind<T>::Read(node, value, reader);
    FieldKind<T>::Copy(from, value, map);
    FieldKind<T>::ReleaseRefs(value);
};

/// Whether `T` can also be written (values; references to objects and resources cannot).
template <class T>
concept IsWritableFieldKind = IsFieldKind<T> && requires(const T& value, FieldWriter& writer) {
    FieldKind<T>::Write(value, writer);
};

/// Copy and ReleaseRefs for kinds that hold no references: a plain assignment, nothing to let go of.
template <class T>
struct ValueFieldKind {
    static void Copy(const T& from, T& to, const CopyMap& /*map*/) { to = from; }
    static void ReleaseRefs(T& /*value*/) noexcept {}
};

/// Copy and ReleaseRefs shared by every kind of Ref: remapped into the copied tree, reset on release.
template <class T>
struct RefFieldKind {
    static void Copy(const Ref<T>& from, Ref<T>& to, const CopyMap& map) {
        // The map holds copies of the same dynamic type as their sources.
        to = Ref<T>(static_cast<T*>(map.Map(from.Get())));
    }
    static void ReleaseRefs(Ref<T>& value) noexcept { value.Reset(); }
};

namespace detail {

/// An integer within [min, max]; JsonError at `node` otherwise.
[[nodiscard]] std::int64_t ReadInteger(const JsonNode& node, std::int64_t min, std::int64_t max);
/// Any integer from 0 to the largest 64-bit unsigned one.
[[nodiscard]] std::uint64_t ReadUnsigned64(const JsonNode& node);
/// Exactly `out.size()` numbers, or (when `optionalLast`) one fewer, leaving the last as it is.
void ReadFloats(const JsonNode& node, std::span<float> out, bool optionalLast = false);
void WriteFloats(std::span<const float> values, FieldWriter& writer);
/// `name` is one of `names`, at index `index`; JsonError at `node` listing them otherwise.
[[nodiscard]] std::size_t FindEnumerator(const JsonNode& node, std::span<const char* const> names);
/// A member of a record that names no field: an error, unless the reader ignores such members.
void UnknownMember(const JsonNode& member, const FieldReader& reader);

template <class Field>
void ReadField(const JsonNode& node, Field& field, FieldReader& reader) {
    static_assert(IsFieldKind<Field>,
                  "FieldKind: this field's type is not a field kind. Use a built-in kind (see "
                  "engine/core/field_kind.h), give the type a field list, or specialise FieldKind for it.");
    FieldKind<Field>::Read(node, field, reader);
}

template <class Field>
void WriteField(const Field& field, FieldWriter& writer) {
    static_assert(IsWritableFieldKind<Field>,
                  "FieldKind: this field's type cannot be written as JSON (references to objects and "
                  "resources are read from asset files only).");
    FieldKind<Field>::Write(field, writer);
}

}  // namespace detail

/// Reads the members of the JSON object `node` into the fields of the same names, leaving absent
/// fields as they are. A member naming no field is an error (or ignored, as the reader says), unless
/// its key is in `skip`.
template <class T>
void ReadFields(const JsonNode& node, T& record, FieldReader& reader,
                std::span<const std::string_view> skip = {}) {
    node.ForEachMember([&](const std::string& key, const JsonNode& member) {
        for (const std::string_view skipped : skip) {
            if (key == skipped) {
                return;
            }
        }
        bool found = false;
        if constexpr (Reflect::IsReflected<T>) {
            Reflect::ForEachField(record, [&](const char* name, auto& field) {
                if (!found && key == name) {
                    found = true;
                    detail::ReadField(member, field, reader);
                }
            });
        }
        if (!found) {
            detail::UnknownMember(member, reader);
        }
    });
}

/// Writes the record as an object of its fields, in field-list order.
template <class T>
void WriteFields(const T& record, FieldWriter& writer) {
    writer.BeginObject();
    Reflect::ForEachField(record, [&writer](const char* name, const auto& field) {
        writer.Key(name);
        detail::WriteField(field, writer);
    });
    writer.EndObject();
}

/// Copies every field of `from` into `to`, remapping references through `map`.
template <class T>
void CopyFields(const T& from, T& to, const CopyMap& map) {
    if constexpr (Reflect::IsReflected<T>) {
        Reflect::ForEachFieldPair(from, to, [&map](const char* /*name*/, const auto& source, auto& target) {
            using Field = std::remove_cvref_t<decltype(target)>;
            FieldKind<Field>::Copy(source, target, map);
        });
    }
}

/// Lets go of every reference the fields of `record` hold.
template <class T>
void ReleaseFieldRefs(T& record) noexcept {
    if constexpr (Reflect::IsReflected<T>) {
        Reflect::ForEachField(record, [](const char* /*name*/, auto& field) {
            using Field = std::remove_cvref_t<decltype(field)>;
            FieldKind<Field>::ReleaseRefs(field);
        });
    }
}

template <>
struct FieldKind<bool> : ValueFieldKind<bool> {
    static void Read(const JsonNode& node, bool& value, FieldReader& /*reader*/) { value = node.GetBool(); }
    static void Write(bool value, FieldWriter& writer) { writer.Bool(value); }
};

/// Every integer type but bool; numbers outside the type's range are errors.
template <class T>
requires(std::integral<T> && !std::same_as<T, bool>) struct FieldKind<T> : ValueFieldKind<T> {
    static void Read(const JsonNode& node, T& value, FieldReader& /*reader*/) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) == sizeof(std::uint64_t)) {
            value = static_cast<T>(detail::ReadUnsigned64(node));
        } else {
            value = static_cast<T>(
                detail::ReadInteger(node, static_cast<std::int64_t>(std::numeric_limits<T>::min()),
                                    static_cast<std::int64_t>(std::numeric_limits<T>::max())));
        }
    }
    static void Write(T value, FieldWriter& writer) {
        if constexpr (std::is_unsigned_v<T>) {
            writer.Unsigned(value);
        } else {
            writer.Integer(value);
        }
    }
};

template <>
struct FieldKind<float> : ValueFieldKind<float> {
    static void Read(const JsonNode& node, float& value, FieldReader& /*reader*/) { value = node.GetFloat(); }
    static void Write(float value, FieldWriter& writer) { writer.Float(value); }
};

template <>
struct FieldKind<double> : ValueFieldKind<double> {
    static void Read(const JsonNode& node, double& value, FieldReader& /*reader*/) {
        value = node.GetDouble();
    }
    static void Write(double value, FieldWriter& writer) { writer.Double(value); }
};

template <>
struct FieldKind<std::string> : ValueFieldKind<std::string> {
    static void Read(const JsonNode& node, std::string& value, FieldReader& /*reader*/) {
        value = node.GetString();
    }
    static void Write(const std::string& value, FieldWriter& writer) { writer.String(value); }
};

/// Described enums (BOOST_DESCRIBE_ENUM): written by enumerator name, read by name or number. Others:
/// the enumerator's number.
template <class T>
requires std::is_enum_v<T>
struct FieldKind<T> : ValueFieldKind<T> {
    static constexpr bool Described = boost::describe::has_describe_enumerators<T>::value;

    static void Read(const JsonNode& node, T& value, FieldReader& /*reader*/) {
        if constexpr (Described) {
            if (node.isString()) {
                const auto [names, values] = Enumerators();
                value = values[detail::FindEnumerator(node, names)];
                return;
            }
        }
        value = node.GetEnum<T>();
    }
    static void Write(T value, FieldWriter& writer) {
        if constexpr (Described) {
            const auto [names, values] = Enumerators();
            for (std::size_t i = 0; i < values.size(); ++i) {
                if (values[i] == value) {
                    writer.String(names[i]);
                    return;
                }
            }
        }
        // A value outside the described ones, or an enum without names.
        using Underlying = std::underlying_type_t<T>;
        FieldKind<Underlying>::Write(static_cast<Underlying>(value), writer);
    }

  private:
    static auto Enumerators() {
        using List = boost::describe::describe_enumerators<T>;
        std::array<const char*, boost::mp11::mp_size<List>::value> names{};
        std::array<T, boost::mp11::mp_size<List>::value> values{};
        std::size_t i = 0;
        boost::mp11::mp_for_each<List>([&](auto enumerator) {
            names[i] = enumerator.name;
            values[i] = enumerator.value;
            ++i;
        });
        return std::pair(names, values);
    }
};

/// [x, y].
template <>
struct FieldKind<Vector2> : ValueFieldKind<Vector2> {
    static void Read(const JsonNode& node, Vector2& value, FieldReader& /*reader*/) {
        std::array<float, 2> v{};
        detail::ReadFloats(node, v);
        value = {v[0], v[1]};
    }
    static void Write(Vector2 value, FieldWriter& writer) {
        detail::WriteFloats(std::array<float, 2>{value.x, value.y}, writer);
    }
};

/// [x, y, z].
template <>
struct FieldKind<Vector3> : ValueFieldKind<Vector3> {
    static void Read(const JsonNode& node, Vector3& value, FieldReader& /*reader*/) {
        std::array<float, 3> v{};
        detail::ReadFloats(node, v);
        value = {v[0], v[1], v[2]};
    }
    static void Write(Vector3 value, FieldWriter& writer) {
        detail::WriteFloats(std::array<float, 3>{value.x, value.y, value.z}, writer);
    }
};

/// [x, y, z, w].
template <>
struct FieldKind<Vector4> : ValueFieldKind<Vector4> {
    static void Read(const JsonNode& node, Vector4& value, FieldReader& /*reader*/) {
        std::array<float, 4> v{};
        detail::ReadFloats(node, v);
        value = {v[0], v[1], v[2], v[3]};
    }
    static void Write(Vector4 value, FieldWriter& writer) {
        detail::WriteFloats(std::array<float, 4>{value.x, value.y, value.z, value.w}, writer);
    }
};

/// Euler degrees [x, y, z], applied Z, then X, then Y (Quaternion::Euler); written as its
/// eulerAngles(), so a rotation reads back as the same rotation, not bit for bit.
template <>
struct FieldKind<Quaternion> : ValueFieldKind<Quaternion> {
    static void Read(const JsonNode& node, Quaternion& value, FieldReader& /*reader*/) {
        std::array<float, 3> v{};
        detail::ReadFloats(node, v);
        value = Quaternion::Euler(v[0], v[1], v[2]);
    }
    static void Write(Quaternion value, FieldWriter& writer) {
        const Vector3 euler = value.eulerAngles();
        detail::WriteFloats(std::array<float, 3>{euler.x, euler.y, euler.z}, writer);
    }
};

/// [r, g, b, a]; [r, g, b] reads as opaque.
template <>
struct FieldKind<Color> : ValueFieldKind<Color> {
    static void Read(const JsonNode& node, Color& value, FieldReader& /*reader*/) {
        std::array<float, 4> v{0.0f, 0.0f, 0.0f, 1.0f};
        detail::ReadFloats(node, v, true);
        value = {v[0], v[1], v[2], v[3]};
    }
    static void Write(Color value, FieldWriter& writer) {
        detail::WriteFloats(std::array<float, 4>{value.r, value.g, value.b, value.a}, writer);
    }
};

/// A JSON array; reading replaces the whole list.
template <class T, class A>
struct FieldKind<std::vector<T, A>> {
    static void Read(const JsonNode& node, std::vector<T, A>& value, FieldReader& reader) {
        const std::size_t size = node.Size();
        // Sized first and read in place: a reference element is assigned after the whole file is
        // built, so its address must not move.
        value.clear();
        value.resize(size);
        for (std::size_t i = 0; i < size; ++i) {
            if constexpr (std::same_as<T, bool>) {
                bool element = false;
                detail::ReadField(node.At(i), element, reader);
                value[i] = element;
            } else {
                detail::ReadField(node.At(i), value[i], reader);
            }
        }
    }
    static void Write(const std::vector<T, A>& value, FieldWriter& writer) requires IsWritableFieldKind<T> {
        writer.BeginArray();
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Through a named element so that std::vector<bool>'s proxies work too.
            const T& element = value[i];
            FieldKind<T>::Write(element, writer);
        }
        writer.EndArray();
    }
    static void Copy(const std::vector<T, A>& from, std::vector<T, A>& to, const CopyMap& map) {
        if constexpr (std::same_as<T, bool>) {
            to = from;
        } else {
            to.clear();
            to.resize(from.size());
            for (std::size_t i = 0; i < from.size(); ++i) {
                FieldKind<T>::Copy(from[i], to[i], map);
            }
        }
    }
    static void ReleaseRefs(std::vector<T, A>& value) noexcept {
        if constexpr (!std::same_as<T, bool>) {
            for (T& element : value) {
                FieldKind<T>::ReleaseRefs(element);
            }
        }
    }
};

/// A record with a field list: a JSON object whose members are its fields; absent fields keep their
/// value. Engine objects (behaviours, resources) are records of the assets, not field values.
template <class T>
requires(Reflect::IsReflected<T> && !std::derived_from<T, Object>) struct FieldKind<T> {
    static void Read(const JsonNode& node, T& value, FieldReader& reader) { ReadFields(node, value, reader); }
    static void Write(const T& value, FieldWriter& writer) { WriteFields(value, writer); }
    static void Copy(const T& from, T& to, const CopyMap& map) { CopyFields(from, to, map); }
    static void ReleaseRefs(T& value) noexcept { ReleaseFieldRefs(value); }
};

}  // namespace Engine
