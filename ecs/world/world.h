#pragma once

#include "base/assert.h"
#include "ecs/storage/component_pool.h"
#include "ecs/storage/component_pool_idx.h"
#include "ecs/storage/dynamic_array.h"
#include "ecs/world/component_pool_table.h"
#include "ecs/world/debug_name_comp.h"
#include "ecs/world/entity.h"
#include "ecs/world/entity_data.h"
#include "ecs/world/event.h"
#include "ecs/world/filter.h"
#include "ecs/world/filter_map.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

namespace Zelto::Ecs {

/// One self-contained entity-component world: the entity records, the free-slot stack, the component
/// pools keyed by component-type index, the filters with their registry, and a teardown event. Nothing
/// in it shrinks, and it stays usable after `Destroy`. It must outlive every holder of its handles,
/// filters and component references.
///
/// The operations take handles of this world. Only `DestroyEntity` and `IsEntityAlive` test liveness;
/// the others require a live handle (asserted in debug builds).
///
/// While an entity is being destroyed or stripped, the reset hooks of its components may read it but
/// not change it: adding or removing one of its components, stripping or destroying it raises
/// `std::logic_error` in every build, so that the teardown leaves it without components and filters.
/// While one of its components is being removed, that component's reset hook may add components to it
/// but not remove one, strip or destroy it (the same error), so that the removal ends where it began.
class World {
  public:
    static constexpr int ComponentBufferSize = EntityData::ComponentBufferSize;
    static constexpr int EntityBufferSize = 128;
    static constexpr int FreeEntityBufferSize = 64;
    static constexpr int ComponentPoolSize = 64;

    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    /// A new live entity without components: the slot destroyed most recently, else a fresh slot.
    Entity NewEntity();
    /// Destroys a live entity: it leaves its filters, its components are recycled (reset hooks run),
    /// its slot's generation goes up and the slot is freed. Does nothing for a dead handle. A failure
    /// raised by a reset hook reaches the caller once the entity is destroyed all the same.
    void DestroyEntity(Entity entity);
    /// Whether the slot still carries the handle's generation. The handle's world is not compared.
    [[nodiscard]] bool IsEntityAlive(Entity entity) const;
    /// Strips a live entity of all its components and filters; it stays alive. A failure raised by a
    /// reset hook reaches the caller once the entity is stripped all the same.
    void RemoveAllComponents(Entity entity);
    /// Raises `OnDestroy`, then destroys every entity that still has components. Live entities
    /// without components stay alive; pools, filters and subscribers remain.
    void Destroy();

    /// Raised by `Destroy` before any entity is destroyed.
    Event OnDestroy;

    /// Gives the entity a `T` and returns it, or returns the `T` it has, unchanged. Filter membership
    /// follows at once (queued in filters being walked). The reference stays valid until the component
    /// is removed or the entity destroyed.
    template <Component T>
    T& AddComponent(Entity entity);
    /// The entity's `T`. Raises `MissingKeyError` when the world has no pool of `T` at all. An entity
    /// without `T` gets a zeroed placeholder whose writes are lost, not a slot.
    template <Component T>
    T& GetComponent(Entity entity);
    /// Whether the entity's mask holds `T`. Creates no pool.
    template <Component T>
    [[nodiscard]] bool HasComponent(Entity entity);
    /// Removes the entity's `T` when it has one; otherwise does nothing. A failure raised by the reset
    /// hook reaches the caller once the component is removed all the same.
    template <Component T>
    void RemoveComponent(Entity entity);
    /// Removes the entity's component of type index `removedComponentPoolIdx`, which it holds: the slot
    /// is reset and freed before any filter is told.
    void RemoveComponent(Entity entity, int removedComponentPoolIdx);

    /// The world's pool of `T`, made on the first request.
    template <Component T>
    ComponentPool<T>& GetComponentPool();

    /// The slot of the entity's component of that type index, or -1.
    [[nodiscard]] int GetComponentIdx(Entity entity, int componentPoolIdx) const;
    /// Whether the pool of that type index keeps no data (a tag type). Raises `MissingKeyError` when the
    /// world has no such pool.
    [[nodiscard]] bool IsDataIgnored(int componentPoolIdx) const;

    /// The world's one filter of exactly type `F`, made and registered on the first request. A new
    /// filter starts empty: entities that already match enter it only through later component changes.
    template <class F>
    F& GetFilter();

    /// Every filter of this world; a filter's position is its `filterIdx`.
    [[nodiscard]] const std::vector<std::unique_ptr<Filter<>>>& filters() const noexcept { return filters_; }
    /// The pool table, keyed by component-type index.
    [[nodiscard]] const ComponentPoolTable& componentPools() const noexcept { return componentPools_; }
    /// Checks the world's invariants and raises `std::logic_error` naming the first one broken: every
    /// mask matches its component list, every free slot is empty, and every filter that is not being
    /// walked holds exactly the entities that name it, with their current slots. For tests and for
    /// debugging after bulk changes.
    void Validate() const;

    /// The number of free slots waiting for reuse.
    [[nodiscard]] int freeEntityCount() const noexcept { return freeEntities.numberOfItems; }

    /// One record per entity slot ever used, at the slot's index.
    DynamicArray<EntityData> entitiesData;

    /// The filters that hold the entity of slot `entityIdx`; an empty list for a slot that never
    /// joined a filter.
    [[nodiscard]] const FilterIdxList& FilterIdxListOf(int entityIdx) const {
        return entityIdx < filterIdxLists_.numberOfItems ? filterIdxLists_[entityIdx] : NoFilters;
    }
    /// The same list, to change; made (empty) for a slot that has none yet.
    [[nodiscard]] FilterIdxList& FilterIdxListOf(int entityIdx) {
        if (entityIdx >= filterIdxLists_.numberOfItems) [[unlikely]] {
            MakeFilterIdxLists(entityIdx);
        }
        return filterIdxLists_[entityIdx];
    }

  private:
    // Tells every held filter that the entity leaves, recycles every component, empties the record.
    void LeaveAllFiltersAndRecycleComponents(Entity entity, EntityData& record, bool destroying);
    // The recycling and emptying of a teardown in which reset hooks run; raises the first failure of a
    // hook once the record is empty.
    [[gnu::noinline]] void RecycleRunningHooks(Entity entity, EntityData& record, FilterIdxList* held,
                                               bool destroying);
    static void EmptyRecord(EntityData& record, FilterIdxList* held) noexcept;
    // Raises the error for a change to an entity whose reset hooks are running, if it is one and the
    // change is refused then (an addition only in a teardown).
    void RefuseChangeDuringTeardown(Entity entity, const char* change, bool adding = false) const {
        if (!teardowns_.empty()) [[unlikely]] {
            RefuseIfTornDown(entity, change, adding);
        }
    }
    [[gnu::noinline]] void RefuseIfTornDown(Entity entity, const char* change, bool adding) const;
    // The recycling of a removed component whose reset runs a hook, with the removal finished whatever
    // the hook raises.
    [[gnu::noinline]] void RecycleRemovedRunningHook(Entity entity, EntityData& record, IComponentPool& pool,
                                                     int poolIdx, int position);
    // Makes the filter lists of every slot up to `entityIdx`.
    [[gnu::noinline]] void MakeFilterIdxLists(int entityIdx);
    // The steps of removing the component of type `poolIdx` around the recycling of its slot: finds its
    // entry and clears its mask bit (returning the entry's position), then drops the entry and updates
    // the filters.
    int DropFromMask(EntityData& record, int poolIdx);
    void FinishRemoval(Entity entity, EntityData& record, int poolIdx, int position);
    // Membership after the entity gained (or lost) type `poolIdx`, which `watchers` name.
    [[gnu::noinline]] void UpdateFiltersAfterGaining(Entity entity, EntityData& record, int poolIdx,
                                                     const FilterMap::Watchers& watchers);
    [[gnu::noinline]] void UpdateFiltersAfterLosing(Entity entity, EntityData& record, int poolIdx,
                                                    const FilterMap::Watchers& watchers);
    // Drops the entity from the held filters that include (or exclude) type `poolIdx`, last to first:
    // after that type was removed (or added) these are the held filters it no longer matches.
    void LeaveFiltersNaming(Entity entity, FilterIdxList& held, int poolIdx, bool excluding);
    // Rewrites the rows of the held filters that include type `poolIdx`, whose slot changed.
    void RefreshRowsNaming(Entity entity, const FilterIdxList& held, int poolIdx);
    // Offers the entity to `candidates` in order; joins those it matches and does not hold yet.
    void JoinCompatibleFilters(Entity entity, const EntityData& record, FilterIdxList& held,
                               const FilterMap::FilterList& candidates);

    // The pool of `T`, whose index is `idx`, made on the first request.
    template <Component T>
    ComponentPool<T>& PoolOf(int idx);
    // Makes and enters the pool of `T`, whose index is `idx`; out of line of the lookup.
    template <Component T>
    [[gnu::noinline]] ComponentPool<T>& MakeComponentPool(int idx);

    // The one check of a handle that an operation takes: made by this world and still alive.
    void RequireLiveHandle(Entity entity) const {
        ZELTO_ASSERT(entity.world == this, "a handle of another world");
        ZELTO_ASSERT(IsEntityAlive(entity), "a dead entity handle");
    }
    [[nodiscard]] EntityData& RecordOf(Entity entity) {
        RequireLiveHandle(entity);
        return entitiesData[entity.idx];
    }

    static const FilterIdxList NoFilters;

    // Stack of the slots of destroyed entities; the last one is reused first.
    DynamicArray<int> freeEntities;
    // Per entity slot, the filters holding its entity; made for the slots up to the highest that ever
    // joined a filter. Lists never move, so a reference stays valid while others are made.
    DynamicArray<FilterIdxList> filterIdxLists_;
    ComponentPoolTable componentPools_;
    // Pools whose reset runs a hook; while there are none, a teardown skips looking for one.
    int hookedPools_ = 0;
    // The entities whose reset hooks are running, in a teardown or the removal of one component, the
    // innermost last.
    enum class TeardownKind : std::uint8_t { Destroying, Stripping, RemovingOne };
    struct Teardown {
        int entityIdx;
        TeardownKind kind;
    };
    std::vector<Teardown> teardowns_;
    std::vector<std::unique_ptr<Filter<>>> filters_;
    FilterMap filterMap;
};

template <Component T>
ComponentPool<T>& World::GetComponentPool() {
    return PoolOf<T>(ComponentPoolIdx<T>::PoolIdx());
}

template <Component T>
ComponentPool<T>& World::PoolOf(int idx) {
    if (IComponentPool* existing = componentPools_.Find(idx)) [[likely]] {
        return static_cast<ComponentPool<T>&>(*existing);
    }
    return MakeComponentPool<T>(idx);
}

template <Component T>
ComponentPool<T>& World::MakeComponentPool(int idx) {
    auto pool = std::make_unique<ComponentPool<T>>();
    ComponentPool<T>& created = *pool;
    componentPools_.Insert(idx, std::move(pool));
    if (created.resetRunsHook()) {
        ++hookedPools_;
    }
    return created;
}

template <Component T>
T& World::AddComponent(Entity entity) {
    const int idx = ComponentPoolIdx<T>::PoolIdx();
    ComponentPool<T>& pool = PoolOf<T>(idx);
    EntityData& record = RecordOf(entity);
    RefuseChangeDuringTeardown(entity, "add a component to", true);
    if (record.componentMask.IsSet(idx)) {
        return pool.GetComponent(pool.SlotOfEntity(entity.idx));
    }
    // The slot is taken before the mask changes, so a failing create hook leaves the entity as it was.
    const int slot = pool.NewComponent();
    pool.SetSlotOfEntity(entity.idx, slot);
    record.componentMask.SetBit(idx);
    record.components.Add() = ComponentIdx{idx};
    if (const FilterMap::Watchers* watchers = filterMap.Watching(idx)) {
        UpdateFiltersAfterGaining(entity, record, idx, *watchers);
    }
    if constexpr (DataIgnored<T>) {
        return pool.GetComponent(slot);
    } else {
        return pool.ComponentInSlot(slot);
    }
}

template <Component T>
T& World::GetComponent(Entity entity) {
    const int idx = ComponentPoolIdx<T>::PoolIdx();
    RequireLiveHandle(entity);
    auto& pool = static_cast<ComponentPool<T>&>(componentPools_.At(idx));
    if constexpr (DataIgnored<T>) {
        return pool.GetComponent(0);
    } else {
        const int slot = pool.SlotOfEntity(entity.idx);
        if (slot < 0) {
            return pool.AbsentComponent();
        }
        return pool.GetComponent(slot);
    }
}

template <Component T>
bool World::HasComponent(Entity entity) {
    return RecordOf(entity).componentMask.IsSet(ComponentPoolIdx<T>::PoolIdx());
}

template <Component T>
void World::RemoveComponent(Entity entity) {
    const int idx = ComponentPoolIdx<T>::PoolIdx();
    EntityData& record = RecordOf(entity);
    RefuseChangeDuringTeardown(entity, "remove a component from");
    if (!record.componentMask.IsSet(idx)) {
        return;
    }
    // As RemoveComponent(entity, idx), with the slot recycled through the pool's own type.
    const int position = DropFromMask(record, idx);
    auto& pool = static_cast<ComponentPool<T>&>(componentPools_.At(idx));
    if (pool.resetRunsHook()) [[unlikely]] {
        RecycleRemovedRunningHook(entity, record, pool, idx, position);
        return;
    }
    pool.RecycleComp(pool.SlotOfEntity(entity.idx));
    FinishRemoval(entity, record, idx, position);
}

template <class F>
F& World::GetFilter() {
    static_assert(std::derived_from<F, Filter<>> && !std::same_as<F, Filter<>>,
                  "GetFilter takes a typed filter such as Filter<A, B> or Filter<A>::Exclude<B>");
    if (Filter<>* existing = filterMap.GetFilterByType(typeid(F))) {
        return static_cast<F&>(*existing);
    }
    auto filter = std::make_unique<F>(*this, static_cast<int>(filters_.size()));
    F& created = *filter;
    filters_.push_back(std::move(filter));
    filterMap.AddFilter(created);
    return created;
}

}  // namespace Zelto::Ecs
