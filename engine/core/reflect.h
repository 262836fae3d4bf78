#pragma once

#include <boost/describe/bases.hpp>
#include <boost/describe/class.hpp>
#include <boost/describe/members.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/mp11/algorithm.hpp>

#include <array>
#include <cstddef>
#include <type_traits>

// NOLINTBEGIN(cppcoreguidelines-macro-usage)
/// Declares a type's field list once, for loading, template copying and JSON. Write it inside the
/// type's body, where it can name private and protected members (it only adds friend declarations and
/// leaves the access of what follows as it was):
///   ZELTO_REFLECT(HouseSerialized, (SerializedComponent), (windowLight, speed))
/// Bases come first, in parentheses, () for none; list every base whose fields count, and give each of
/// them a ZELTO_REFLECT of its own. Fields follow in declaration order. Access is not recorded: every
/// listed field is a field.
#define ZELTO_REFLECT(Type, Bases, Fields) BOOST_DESCRIBE_CLASS(Type, Bases, Fields, (), ())
// NOLINTEND(cppcoreguidelines-macro-usage)

/// Field lists of types declared with ZELTO_REFLECT: base-class fields first (bases in the order
/// listed, each with its own bases first), then the type's own, in the order listed.
namespace Engine::Reflect {
namespace detail {

template <typename T>
struct HasOwnList : std::bool_constant<boost::describe::has_describe_members<T>::value &&
                                       boost::describe::has_describe_bases<T>::value> {};

template <typename T>
struct Reflected;

template <typename BaseDescriptor>
using BaseReflected = Reflected<typename BaseDescriptor::type>;

template <typename T>
struct BasesReflected
    : boost::mp11::mp_all_of<boost::describe::describe_bases<T, boost::describe::mod_any_access>,
                             BaseReflected> {};

/// std::conjunction looks at the bases only when the type has a list of its own.
template <typename T>
struct Reflected : std::conjunction<HasOwnList<T>, BasesReflected<T>> {};

constexpr unsigned FieldModifiers = boost::describe::mod_any_access | boost::describe::mod_inherited;

/// The member descriptors of every field, inherited ones first.
template <typename T>
using Fields = boost::describe::describe_members<T, FieldModifiers>;

/// A field named like a base field hides it; the list would hold one name twice.
template <typename T>
inline constexpr bool NoHiddenFields =
    boost::mp11::mp_size<Fields<T>>::value ==
    boost::mp11::mp_size<
        boost::describe::describe_members<T, FieldModifiers | boost::describe::mod_hidden>>::value;

template <typename T>
constexpr std::size_t CountFields() {
    static_assert(Reflected<T>::value, "Reflect: this type has no field list; see ZELTO_REFLECT.");
    if constexpr (Reflected<T>::value) {
        return boost::mp11::mp_size<Fields<T>>::value;
    } else {
        return 0;
    }
}

}  // namespace detail

/// Whether `T` has a field list (a ZELTO_REFLECT in its body), and so have all the bases it lists.
template <typename T>
inline constexpr bool IsReflected = detail::Reflected<std::remove_cv_t<T>>::value;

namespace detail {

/// True for a usable field list; a clear compile error for a type without one (or with a field that
/// hides a base field), instead of a cascade from inside Boost.
template <typename Type>
constexpr bool CheckedFieldList() {
    static_assert(IsReflected<Type>,
                  "Reflect: this type has no field list. Declare one inside the type with "
                  "ZELTO_REFLECT(Type, (Bases...), (fields...)), and one in every base it lists.");
    if constexpr (IsReflected<Type>) {
        static_assert(NoHiddenFields<Type>,
                      "Reflect: a field has the same name as a field of a base; rename one of them.");
        return NoHiddenFields<Type>;
    }
    return false;
}

}  // namespace detail

/// Calls `visitor(const char* name, Field& value)` for every field of `object`, base fields first. A
/// const object gives const references.
template <typename T, typename Visitor>
void ForEachField(T& object, Visitor&& visitor) {
    using Type = std::remove_cv_t<T>;
    if constexpr (detail::CheckedFieldList<Type>()) {
        boost::mp11::mp_for_each<detail::Fields<Type>>(
            [&](auto field) { visitor(static_cast<const char*>(field.name), object.*field.pointer); });
    }
}

/// Calls `visitor(const char* name, const Field& from, Field& to)` for every field of two objects of
/// the same type, base fields first: the walk that copies one record into another field by field.
template <typename T, typename Visitor>
void ForEachFieldPair(const T& from, T& to, Visitor&& visitor) {
    using Type = std::remove_cv_t<T>;
    if constexpr (detail::CheckedFieldList<Type>()) {
        boost::mp11::mp_for_each<detail::Fields<Type>>([&](auto field) {
            visitor(static_cast<const char*>(field.name), from.*field.pointer, to.*field.pointer);
        });
    }
}

/// The number of fields of `T`, base fields included.
template <typename T>
inline constexpr std::size_t FieldCount = detail::CountFields<std::remove_cv_t<T>>();

/// The field names of `T` in visiting order.
template <typename T>
constexpr std::array<const char*, FieldCount<T>> FieldNames() {
    std::array<const char*, FieldCount<T>> names{};
    if constexpr (IsReflected<T>) {
        std::size_t i = 0;
        boost::mp11::mp_for_each<detail::Fields<std::remove_cv_t<T>>>(
            [&](auto field) { names[i++] = field.name; });
    }
    return names;
}

}  // namespace Engine::Reflect
