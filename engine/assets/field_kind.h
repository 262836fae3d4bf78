#pragma once

#include "engine/core/copy_map.h"
#include "engine/core/json_node.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

/// Field kinds: how one field type of a registered behaviour (or of a data resource) is read from a
/// file, copied into a template copy and let go of. `FieldKind<T>` is the customisation point: a
/// specialisation provides
///   static void Read(const JsonNode& node, T& value, FieldReader& reader);
///   static void Copy(const T& from, T& to, const CopyMap& map);
///   static void ReleaseRefs(T& value) noexcept;
/// Built in: bool, integers, float, double, std::string, enums (by enumerator name when described
/// with BOOST_DESCRIBE_ENUM, or by number), Vector2/3/4 and Color as arrays, Quaternion as Euler
/// degrees [x, y, z], std::vector of any kind, records with a field list (ZELTO_REFLECT), and Refs to
/// scene objects, transforms and behaviours ({"object": PATH, "component": TYPE}). Refs to resources
/// (templates, data) by name come with engine/assets/resources.h. A later asset kind derives from
/// Resource and needs nothing more; a new value type adds its own specialisation next to the type.
namespace Engine {

class Resource;

struct ResourceKind;

/// What a reference field points at, so the loader can find it once the whole file is built.
struct ReferenceTarget {
    enum class Kind : std::uint8_t { SceneObject, Transform, RectTransform, Behaviour };
    Kind kind = Kind::SceneObject;
    /// Kind::Behaviour: whether a behaviour is of the field's type.
    bool (*accepts)(const Behaviour& behaviour) = nullptr;
    /// The field's type, for messages.
    const std::type_info* type = nullptr;

    template <class T>
    [[nodiscard]] static ReferenceTarget For() {
        ReferenceTarget target;
        target.type = &typeid(T);
        if constexpr (std::same_as<T, SceneObject>) {
            target.kind = Kind::SceneObject;
        } else if constexpr (std::same_as<T, RectTransform>) {
            target.kind = Kind::RectTransform;
        } else if constexpr (std::same_as<T, Transform>) {
            target.kind = Kind::Transform;
        } else {
            target.kind = Kind::Behaviour;
            target.accepts = [](const Behaviour& behaviour) {
                return dynamic_cast<const T*>(&behaviour) != nullptr;
            };
        }
        return target;
    }
};

/// The reading side of a file load, handed to every FieldKind<T>::Read. Errors in a value are raised
/// with `node.Fail(reason)` (or any JsonNode getter); the loader adds the file, the object path and
/// the field to them.
class FieldReader {
  public:
    FieldReader(const FieldReader&) = delete;
    FieldReader& operator=(const FieldReader&) = delete;
    virtual ~FieldReader() = default;

    /// Reads the reference `{"object": PATH, "component": TYPE}` at `node` and calls `assign` with the
    /// object, transform or behaviour it names once the whole file is built (before anything wakes).
    /// Data resource files hold no objects: there a reference is an error.
    virtual void ReadReference(const JsonNode& node, const ReferenceTarget& target,
                               std::function<void(Object& found)> assign) = 0;

    /// The resource named by the string at `node`, loaded on first use; missing for null. A refused
    /// name, a name no file has and a resource of another kind are errors at `node`; a broken
    /// resource file fails with that file's own SceneFileError.
    [[nodiscard]] Ref<Resource> ReadResource(const JsonNode& node, const ResourceKind& kind);

  protected:
    FieldReader() = default;
};

/// The customisation point; see the namespace comment. Unspecialised, a type is not a field kind.
template <class T>
struct FieldKind {};

/// Whether `T` can be a field of a registered type or a data resource.
template <class T>
concept IsFieldKind = requires(const JsonNode& node, T& value, const T& from, FieldReader& reader,
                               const CopyMap& map) {
    FieldKind<T>::Read(node, value, reader);
    FieldKind<T>::Copy(from, value, map);
    FieldKind<T>::ReleaseRefs(value);
};

/// Copy and ReleaseRefs for kinds that hold no references: a plain assignment, nothing to let go of.
template <class T>
struct ValueFieldKind {
    static void Copy(const T& from, T& to, const CopyMap& /*map*/) { to = from; }
    static void ReleaseRefs(T& /*value*/) noexcept {}
};

namespace detail {

/// An integer within [min, max]; JsonError at `node` otherwise.
[[nodiscard]] std::int64_t ReadInteger(const JsonNode& node, std::int64_t min, std::int64_t max);
/// Exactly `out.size()` numbers, or (when `optionalLast`) one fewer, leaving the last as it is.
void ReadFloats(const JsonNode& node, std::span<float> out, bool optionalLast = false);
/// `name` is one of `names`, at index `index`; JsonError at `node` listing them otherwise.
[[nodiscard]] std::size_t FindEnumerator(const JsonNode& node, std::span<const char* const> names);
/// The registered name of a type, or its C++ name when it is not registered, for messages.
[[nodiscard]] std::string TypeLabel(const std::type_info& type);

template <class T>
inline constexpr bool kAlwaysFalse = false;

template <class Field>
void ReadField(const JsonNode& node, Field& field, FieldReader& reader) {
    static_assert(IsFieldKind<Field>,
                  "FieldKind: this field's type is not a field kind. Use a built-in kind (see "
                  "engine/assets/field_kind.h), give the type a field list, or specialise FieldKind for it.");
    FieldKind<Field>::Read(node, field, reader);
}

}  // namespace detail

/// Reads the members of the JSON object `node` into the fields of the same names, leaving absent
/// fields as they are. A member naming no field is an error, unless its key is in `skip`.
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
            member.Fail("unknown field");
        }
    });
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
};

/// Every integer type but bool; numbers outside the type's range are errors (64-bit unsigned fields
/// take values up to the largest signed 64-bit number).
template <class T>
requires(std::integral<T> && !std::same_as<T, bool>) struct FieldKind<T> : ValueFieldKind<T> {
    static void Read(const JsonNode& node, T& value, FieldReader& /*reader*/) {
        constexpr std::int64_t kMax =
            std::cmp_less(std::numeric_limits<std::int64_t>::max(), std::numeric_limits<T>::max())
                ? std::numeric_limits<std::int64_t>::max()
                : static_cast<std::int64_t>(std::numeric_limits<T>::max());
        value = static_cast<T>(
            detail::ReadInteger(node, static_cast<std::int64_t>(std::numeric_limits<T>::min()), kMax));
    }
};

template <>
struct FieldKind<float> : ValueFieldKind<float> {
    static void Read(const JsonNode& node, float& value, FieldReader& /*reader*/) { value = node.GetFloat(); }
};

template <>
struct FieldKind<double> : ValueFieldKind<double> {
    static void Read(const JsonNode& node, double& value, FieldReader& /*reader*/) {
        value = node.GetDouble();
    }
};

template <>
struct FieldKind<std::string> : ValueFieldKind<std::string> {
    static void Read(const JsonNode& node, std::string& value, FieldReader& /*reader*/) {
        value = node.GetString();
    }
};

/// An enumerator name (for enums described with BOOST_DESCRIBE_ENUM) or the enumerator's number.
template <class T>
requires std::is_enum_v<T>
struct FieldKind<T> : ValueFieldKind<T> {
    static void Read(const JsonNode& node, T& value, FieldReader& /*reader*/) {
        if constexpr (boost::describe::has_describe_enumerators<T>::value) {
            if (node.Value().is_string()) {
                using Enumerators = boost::describe::describe_enumerators<T>;
                std::array<const char*, boost::mp11::mp_size<Enumerators>::value> names{};
                std::array<T, boost::mp11::mp_size<Enumerators>::value> values{};
                std::size_t i = 0;
                boost::mp11::mp_for_each<Enumerators>([&](auto enumerator) {
                    names[i] = enumerator.name;
                    values[i] = enumerator.value;
                    ++i;
                });
                value = values[detail::FindEnumerator(node, names)];
                return;
            }
        }
        value = node.GetEnum<T>();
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
};

/// [x, y, z].
template <>
struct FieldKind<Vector3> : ValueFieldKind<Vector3> {
    static void Read(const JsonNode& node, Vector3& value, FieldReader& /*reader*/) {
        std::array<float, 3> v{};
        detail::ReadFloats(node, v);
        value = {v[0], v[1], v[2]};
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
};

/// Euler degrees [x, y, z], applied Z, then X, then Y (Quaternion::Euler).
template <>
struct FieldKind<Quaternion> : ValueFieldKind<Quaternion> {
    static void Read(const JsonNode& node, Quaternion& value, FieldReader& /*reader*/) {
        std::array<float, 3> v{};
        detail::ReadFloats(node, v);
        value = Quaternion::Euler(v[0], v[1], v[2]);
    }
};

/// [r, g, b] (opaque) or [r, g, b, a].
template <>
struct FieldKind<Color> : ValueFieldKind<Color> {
    static void Read(const JsonNode& node, Color& value, FieldReader& /*reader*/) {
        std::array<float, 4> v{0.0f, 0.0f, 0.0f, 1.0f};
        detail::ReadFloats(node, v, true);
        value = {v[0], v[1], v[2], v[3]};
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
/// value, a member naming no field is an error.
template <class T>
requires(Reflect::IsReflected<T> && !std::derived_from<T, Object>) struct FieldKind<T> {
    static void Read(const JsonNode& node, T& value, FieldReader& reader) { ReadFields(node, value, reader); }
    static void Copy(const T& from, T& to, const CopyMap& map) { CopyFields(from, to, map); }
    static void ReleaseRefs(T& value) noexcept { ReleaseFieldRefs(value); }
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

/// Scene objects, transforms (plain or rectangle) and behaviours can be referred to inside a file.
template <class T>
concept SceneReferenceTarget = std::same_as<T, SceneObject> || std::same_as<T, Transform> ||
    std::same_as<T, RectTransform> || std::derived_from<T, Behaviour>;

/// {"object": PATH, "component": TYPE}, or null for a missing Ref. See docs/scene-format.md.
template <SceneReferenceTarget T>
struct FieldKind<Ref<T>> : RefFieldKind<T> {
    static void Read(const JsonNode& node, Ref<T>& value, FieldReader& reader) {
        value = nullptr;
        if (node.Value().is_null()) {
            return;
        }
        reader.ReadReference(node, ReferenceTarget::For<T>(),
                             [&value](Object& found) { value = Ref<T>(static_cast<T*>(&found)); });
    }
};

}  // namespace Engine
