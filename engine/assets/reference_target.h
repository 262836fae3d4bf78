#pragma once

#include "engine/scene/fwd.h"

#include <concepts>
#include <cstdint>
#include <typeinfo>

namespace Engine {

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

}  // namespace Engine
