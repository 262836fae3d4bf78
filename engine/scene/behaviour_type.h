#pragma once

#include "engine/core/copy_map.h"
#include "engine/core/ref.h"
#include "engine/scene/fwd.h"

#include <typeinfo>

namespace Engine {

/// What the object model needs to know of a behaviour type beyond C++: how to make one, how to copy its
/// registered fields into a copy (Instantiate, template instances) and how to let go of the references
/// they hold (a behaviour destroyed before it ever woke gets no OnDestroy to do it). The type registry
/// (engine/assets) records one for every type it registers; a behaviour whose type has none cannot be
/// copied.
struct BehaviourType {
    const std::type_info* type = nullptr;
    /// A new behaviour of this type with its default field values, attached nowhere.
    Ref<Behaviour> (*create)() = nullptr;
    /// Copies every registered field of `from` into `to`, remapping references into the copied tree.
    void (*copyFields)(const Behaviour& from, Behaviour& to, const CopyMap& map) = nullptr;
    /// Resets every reference the registered fields hold.
    void (*releaseRefs)(Behaviour& target) noexcept = nullptr;

    /// Makes `type` known; it must stay where it is until Remove. A second one for the same C++ type
    /// replaces nothing: the first stays.
    static void Add(const BehaviourType& type);
    static void Remove(const BehaviourType& type) noexcept;
    /// The one recorded for exactly this C++ type; null when there is none.
    [[nodiscard]] static const BehaviourType* Find(const std::type_info& type) noexcept;
};

}  // namespace Engine
