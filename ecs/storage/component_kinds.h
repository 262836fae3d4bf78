#pragma once

#include <concepts>
#include <type_traits>

/// How a component type declares its storage kind. Kinds are declared through these bases, never
/// detected from member names: a record with a static `CustomReset` that does not derive from
/// `IComponentCustomReset<T>` is a plain record.
namespace Zelto::Ecs {

/// Marker of a data-less tag type: its presence on an entity is its whole meaning, and its pool keeps
/// one shared placeholder record and no slots.
struct IComponentIgnoreData {};

/// Declares a create hook: `static void CustomCreate(T& comp)` prepares each newly made slot (which
/// holds `T{}`) instead of the pool's zero-fill. It runs once per slot, never on reuse.
template <class T>
struct IComponentCustomCreate {};

/// Declares a reset hook: `static void CustomReset(T& comp)` returns the slot of a removed component
/// to its idle state instead of the pool's zero-fill. Fields it leaves alone keep their values.
template <class T>
struct IComponentCustomReset {};

/// A component record: a plain class type, default-constructible and copyable. "Zero-filled" means
/// `T{}`, so component types keep no non-zero default member initialisers.
template <class T>
concept Component = std::is_class_v<T> && !std::is_const_v<T> && !std::is_volatile_v<T> &&
                    std::default_initializable<T> && std::copyable<T>;

template <class T>
concept DataIgnored = std::derived_from<T, IComponentIgnoreData>;

template <class T>
concept HasCustomCreate = std::derived_from<T, IComponentCustomCreate<T>>;

template <class T>
concept HasCustomReset = std::derived_from<T, IComponentCustomReset<T>>;

}  // namespace Zelto::Ecs
