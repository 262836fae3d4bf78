#pragma once

#include "base/assert.h"
#include "ecs/fwd.h"
#include "ecs/storage/component_kinds.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Zelto::Ecs {

/// The handle by which everything names an entity: a slot of its world's record table and the slot's
/// generation when the handle was made. A plain value, copied freely; it never points into storage, so
/// it can be kept after its entity is destroyed and then reports that it is not alive.
///
/// `Entity{}` is (0, 0, no world): null, but equal to the first entity of any world. `Entity::Null` is
/// (-1, -1, no world). Equality and hash ignore the world.
struct Entity {
    /// The slot in the world's record table.
    std::int32_t idx;
    /// The slot's generation when the handle was made.
    std::int32_t generationId;
    /// The world that made the handle; null only in the null and zero handles. Not owned.
    World* world;

    static const Entity Null;

    /// True when the handle has no world.
    [[nodiscard]] bool IsNull() const noexcept { return world == nullptr; }
    /// False without a world (the world is not asked); otherwise whether the world's slot still
    /// carries this handle's generation.
    [[nodiscard]] bool IsAlive() const;
    /// Destroys the entity; does nothing when it is no longer alive. Needs a world.
    void Destroy() const;
    /// Strips the entity of every component and filter; it stays alive. Needs a live handle.
    void RemoveAllComponents() const;

    /// Adds a `T`, or finds the one the entity has; the reference stays valid until the component is
    /// removed or its entity destroyed.
    template <Component T>
    T& AddComponent() const;
    template <Component T>
    T& GetComponent() const;
    template <Component T>
    [[nodiscard]] bool HasComponent() const;
    /// Removes the entity's `T` when it has one; otherwise does nothing.
    template <Component T>
    void RemoveComponent() const;

    /// Names the entity for debugging (through `DebugNameComp`, added when missing).
    void SetName(std::string name) const;

    /// (idx * 397) XOR generationId, with the product wrapping around in 32 bits.
    [[nodiscard]] std::int32_t GetHashCode() const noexcept {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(idx) * 397U) ^ generationId;
    }
    /// "Entity " + idx + ", " + generationId.
    [[nodiscard]] std::string ToString() const;

    friend bool operator==(const Entity& a, const Entity& b) noexcept {
        return a.idx == b.idx && a.generationId == b.generationId;
    }
};

inline constexpr Entity Entity::Null{-1, -1, nullptr};

}  // namespace Zelto::Ecs

// The forwards below call into the world, whose header needs the handle's: it comes last.
#include "ecs/world/world.h"  // IWYU pragma: keep

namespace Zelto::Ecs {

namespace detail {
// The handle's world, complete by the time a forward is instantiated.
template <class T>
typename LateBound<T, World>::Type& WorldOf(const Entity& entity) {
    return *entity.world;
}
}  // namespace detail

template <Component T>
T& Entity::AddComponent() const {
    ZELTO_ASSERT(world != nullptr, "AddComponent on a handle without a world");
    return detail::WorldOf<T>(*this).template AddComponent<T>(*this);
}

template <Component T>
T& Entity::GetComponent() const {
    ZELTO_ASSERT(world != nullptr, "GetComponent on a handle without a world");
    return detail::WorldOf<T>(*this).template GetComponent<T>(*this);
}

template <Component T>
bool Entity::HasComponent() const {
    ZELTO_ASSERT(world != nullptr, "HasComponent on a handle without a world");
    return detail::WorldOf<T>(*this).template HasComponent<T>(*this);
}

template <Component T>
void Entity::RemoveComponent() const {
    ZELTO_ASSERT(world != nullptr, "RemoveComponent on a handle without a world");
    detail::WorldOf<T>(*this).template RemoveComponent<T>(*this);
}

}  // namespace Zelto::Ecs

template <>
struct std::hash<Zelto::Ecs::Entity> {
    std::size_t operator()(const Zelto::Ecs::Entity& entity) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(entity.GetHashCode()));
    }
};
