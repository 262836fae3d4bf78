#include "ecs/world/world.h"

#include "base/assert.h"

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

namespace Zelto::Ecs {

namespace {
bool Holds(const FilterIdxList& held, int filterIdx) noexcept {
    for (const int idx : held) {
        if (idx == filterIdx) {
            return true;
        }
    }
    return false;
}
}  // namespace

const FilterIdxList World::NoFilters;

World::World()
    : entitiesData(EntityBufferSize),
      freeEntities(FreeEntityBufferSize),
      filterIdxLists_(EntityBufferSize),
      componentPools_(ComponentPoolSize) {}

World::~World() = default;

Entity World::NewEntity() {
    if (freeEntities.numberOfItems > 0) {
        const int slot = freeEntities.Unchecked(freeEntities.numberOfItems - 1);
        --freeEntities.numberOfItems;
        return Entity{slot, entitiesData[slot].generationId, this};
    }
    // A fresh slot was never handed out: its record holds an empty list and a one-word mask already.
    const int slot = entitiesData.numberOfItems;
    entitiesData.Add().generationId = 0;
    return Entity{slot, 0, this};
}

bool World::IsEntityAlive(Entity entity) const {
    return entitiesData[entity.idx].generationId == entity.generationId;
}

void World::DestroyEntity(Entity entity) {
    ZELTO_ASSERT(entity.world == this, "a handle of another world");
    EntityData& record = entitiesData[entity.idx];
    if (record.generationId != entity.generationId) {
        return;  // no longer alive
    }
    RefuseChangeDuringTeardown(entity, "destroy");
    const auto freeSlot = [&] {
        record.generationId = static_cast<std::int32_t>(static_cast<std::uint32_t>(record.generationId) + 1U);
        // Freed last: an entity made by a reset hook above must not take the slot being torn down.
        freeEntities.Add() = entity.idx;
    };
    try {
        LeaveAllFiltersAndRecycleComponents(entity, record, true);
    } catch (...) {
        freeSlot();  // the record is empty whatever a hook raised
        throw;
    }
    freeSlot();
}

void World::RemoveAllComponents(Entity entity) {
    EntityData& record = RecordOf(entity);
    RefuseChangeDuringTeardown(entity, "strip");
    LeaveAllFiltersAndRecycleComponents(entity, record, false);
}

void World::MakeFilterIdxLists(int entityIdx) {
    while (filterIdxLists_.numberOfItems <= entityIdx) {
        (void)filterIdxLists_.Add();
    }
}

void World::LeaveAllFiltersAndRecycleComponents(Entity entity, EntityData& record, bool destroying) {
    // Lists never move, so the filter list is looked up once.
    FilterIdxList* held = entity.idx < filterIdxLists_.numberOfItems ? &filterIdxLists_[entity.idx] : nullptr;
    if (held != nullptr) {
        const int* filterIdx = held->data();
        for (int i = 0, count = held->numberOfItems; i < count; ++i) {
            filters_[static_cast<std::size_t>(filterIdx[i])]->OnRemoveEntity(entity);
        }
    }
    const ComponentIdx* components = record.components.data();
    const int count = record.components.numberOfItems;
    bool hooks = false;
    for (int i = 0; hookedPools_ > 0 && i < count; ++i) {
        hooks = hooks || componentPools_.At(components[i].poolIdx).resetRunsHook();
    }
    if (hooks) {
        RecycleRunningHooks(entity, record, held, destroying);
        return;
    }
    // No reset runs code that could look at the entity, so each component goes in one step.
    for (int i = 0; i < count; ++i) {
        componentPools_.At(components[i].poolIdx).RecycleAndForgetEntity(entity.idx);
    }
    EmptyRecord(record, held);
}

void World::RecycleRunningHooks(Entity entity, EntityData& record, FilterIdxList* held, bool destroying) {
    // The hooks see the entity as it was, all its components in place, but may not change it, so the
    // list stays as it is: each component is recycled once and none is left in a filter.
    teardowns_.push_back({entity.idx, destroying ? TeardownKind::Destroying : TeardownKind::Stripping});
    std::exception_ptr failure;
    const ComponentIdx* components = record.components.data();
    const int count = record.components.numberOfItems;
    for (int i = 0; i < count; ++i) {
        IComponentPool& pool = componentPools_.At(components[i].poolIdx);
        try {
            pool.RecycleComp(pool.SlotOfEntity(entity.idx));
        } catch (...) {
            // The other components still go; the first failure reaches the caller afterwards.
            if (!failure) {
                failure = std::current_exception();
            }
        }
    }
    teardowns_.pop_back();
    // Forgotten only now, so that every reset hook still finds the entity's components.
    for (int i = 0; i < count; ++i) {
        componentPools_.At(components[i].poolIdx).ForgetEntity(entity.idx);
    }
    EmptyRecord(record, held);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void World::EmptyRecord(EntityData& record, FilterIdxList* held) noexcept {
    record.components.numberOfItems = 0;
    if (held != nullptr) {
        held->numberOfItems = 0;
    }
    record.componentMask.ClearAll();
}

void World::RefuseIfTornDown(Entity entity, const char* change, bool adding) const {
    for (const Teardown& teardown : teardowns_) {
        if (teardown.entityIdx != entity.idx) {
            continue;
        }
        if (teardown.kind == TeardownKind::RemovingOne) {
            if (adding) {
                continue;
            }
            throw std::logic_error(std::string("cannot ") + change + " " + entity.ToString() +
                                   " while one of its components is being removed: the reset hook may "
                                   "add components to it, but not remove one, strip or destroy it");
        }
        throw std::logic_error(
            std::string("cannot ") + change + " " + entity.ToString() + " while it is being " +
            (teardown.kind == TeardownKind::Destroying ? "destroyed" : "stripped of its components") +
            ": a reset hook may not change an entity that is being torn down");
    }
}

void World::Destroy() {
    OnDestroy.Raise();
    for (int i = 0; i < entitiesData.numberOfItems; ++i) {
        EntityData& record = entitiesData[i];
        if (record.components.numberOfItems > 0) {
            DestroyEntity(Entity{i, record.generationId, this});
        }
    }
}

void World::RemoveComponent(Entity entity, int removedComponentPoolIdx) {
    EntityData& record = RecordOf(entity);
    RefuseChangeDuringTeardown(entity, "remove a component from");
    const int position = DropFromMask(record, removedComponentPoolIdx);
    IComponentPool& pool = componentPools_.At(removedComponentPoolIdx);
    if (pool.resetRunsHook()) [[unlikely]] {
        RecycleRemovedRunningHook(entity, record, pool, removedComponentPoolIdx, position);
        return;
    }
    pool.RecycleComp(pool.SlotOfEntity(entity.idx));
    FinishRemoval(entity, record, removedComponentPoolIdx, position);
}

void World::RecycleRemovedRunningHook(Entity entity, EntityData& record, IComponentPool& pool, int poolIdx,
                                      int position) {
    // The entry's position holds only while no other entry leaves the list: the hook may add.
    teardowns_.push_back({entity.idx, TeardownKind::RemovingOne});
    std::exception_ptr failure;
    try {
        pool.RecycleComp(pool.SlotOfEntity(entity.idx));
    } catch (...) {
        failure = std::current_exception();
    }
    teardowns_.pop_back();
    FinishRemoval(entity, record, poolIdx, position);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

int World::DropFromMask(EntityData& record, int poolIdx) {
    const ComponentIdx* components = record.components.data();
    const int count = record.components.numberOfItems;
    int position = 0;
    while (position < count && components[position].poolIdx != poolIdx) {
        ++position;
    }
    ZELTO_ASSERT(position < count, "RemoveComponent of a component the entity lacks");
    record.componentMask.ClearBit(poolIdx);
    return position;
}

void World::FinishRemoval(Entity entity, EntityData& record, int poolIdx, int position) {
    // Read afresh: the reset hook that ran since may have added components.
    ComponentIdx* components = record.components.data();
    const int last = record.components.numberOfItems - 1;
    components[position] = components[last];
    record.components.numberOfItems = last;
    const FilterMap::Watchers* watchers = filterMap.Watching(poolIdx);
    // A reset hook may have given the entity a new component of the type: it keeps its filters, whose
    // rows must point at the new slot.
    if (record.componentMask.IsSet(poolIdx)) {
        if (watchers != nullptr && !watchers->including.empty()) {
            RefreshRowsNaming(entity, FilterIdxListOf(entity.idx), poolIdx);
        }
        return;
    }
    componentPools_.At(poolIdx).ForgetEntity(entity.idx);
    if (watchers != nullptr) {
        UpdateFiltersAfterLosing(entity, record, poolIdx, *watchers);
    }
}

// Both run on every membership change: kept in line in the two updates below.
[[gnu::always_inline]] inline void World::LeaveFiltersNaming(Entity entity, FilterIdxList& held, int poolIdx,
                                                             bool excluding) {
    // Leaving a filter touches only that filter's rows, so the list's slots stay where they are.
    int* filterIdx = held.data();
    // From the end, so the entry moved into position n has been looked at already; the order of the
    // calls is the one a test of every held filter would give, as only these can fail.
    for (int n = held.numberOfItems - 1; n >= 0; --n) {
        Filter<>& filter = *filters_[static_cast<std::size_t>(filterIdx[n])];
        if (excluding ? filter.filterMask.Excludes(poolIdx) : filter.filterMask.Includes(poolIdx)) {
            filter.OnRemoveEntity(entity);
            filterIdx[n] = filterIdx[held.numberOfItems - 1];
            --held.numberOfItems;
        }
    }
}

[[gnu::always_inline]] inline void World::JoinCompatibleFilters(Entity entity, const EntityData& record,
                                                                FilterIdxList& held,
                                                                const FilterMap::FilterList& candidates) {
    for (Filter<>* filter : candidates) {
        if (filter->IsEntityCompatible(record.componentMask) && !Holds(held, filter->filterIdx)) {
            held.Add() = filter->filterIdx;
            filter->OnAddEntity(entity);
        }
    }
}

void World::UpdateFiltersAfterGaining(Entity entity, EntityData& record, int poolIdx,
                                      const FilterMap::Watchers& watchers) {
    FilterIdxList& held = FilterIdxListOf(entity.idx);
    // Gaining a type can only break the held filters that exclude it.
    if (!watchers.excluding.empty()) {
        LeaveFiltersNaming(entity, held, poolIdx, true);
    }
    JoinCompatibleFilters(entity, record, held, watchers.including);
}

void World::UpdateFiltersAfterLosing(Entity entity, EntityData& record, int poolIdx,
                                     const FilterMap::Watchers& watchers) {
    FilterIdxList& held = FilterIdxListOf(entity.idx);
    // Losing a type can only break the held filters that include it.
    if (!watchers.including.empty()) {
        LeaveFiltersNaming(entity, held, poolIdx, false);
    }
    JoinCompatibleFilters(entity, record, held, watchers.excluding);
}

int World::GetComponentIdx(Entity entity, int componentPoolIdx) const {
    const IComponentPool* pool = componentPools_.Find(componentPoolIdx);
    return pool != nullptr ? pool->SlotOfEntity(entity.idx) : -1;
}

bool World::IsDataIgnored(int componentPoolIdx) const {
    return componentPools_.At(componentPoolIdx).IsDataIgnored();
}

void World::RefreshRowsNaming(Entity entity, const FilterIdxList& held, int poolIdx) {
    for (const int filterIdx : held) {
        Filter<>& filter = *filters_[static_cast<std::size_t>(filterIdx)];
        if (filter.filterMask.Includes(poolIdx)) {
            // A row caches its slots when written; queued in turn while the filter is walked.
            filter.OnRemoveEntity(entity);
            filter.OnAddEntity(entity);
        }
    }
}

}  // namespace Zelto::Ecs
