#pragma once

#include "ecs/storage/component_kinds.h"

/// Declarations of the entity-component-system's classes, for headers that only name them.
namespace Zelto::Ecs {

template <class T>
class DynamicArray;
class IComponentPool;
template <Component T>
class ComponentPool;

struct Entity;
struct EntityData;
class BitSet;
class FilterMask;
class FilterMap;
class ComponentSortedList;
/// `Filter<>` is the untyped base of every filter; `Filter<A, B>` includes A and B.
template <Component... Inc>
class Filter;
class World;
class System;
class SystemManager;

namespace detail {
/// `U`, named through the template argument `Dependent`: inside a template the name then waits for
/// instantiation, when `U` is complete. The handle and the filters call into the world this way, so
/// that their headers can define those calls although the world's header includes theirs.
template <class Dependent, class U>
struct LateBound {
    using Type = U;
};
}  // namespace detail

}  // namespace Zelto::Ecs
