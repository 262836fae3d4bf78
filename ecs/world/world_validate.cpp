/*
 * Cross-checks the records a world keeps in several places about the same facts: which slots are
 * free, which components an entity has, and which filters hold it. The free stack is checked
 * first, then each entity slot against its mask, the pools and the filters it names, and last each
 * filter's rows against the entities. The second step goes from entity to filter and the third
 * from filter to entity, so an entry missing on either side is found. The first disagreement
 * raises the error and ends the check.
 */
#include "ecs/world/world.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Zelto::Ecs {

namespace {

[[noreturn]] void Broken(const std::string& what) {
    throw std::logic_error("world invariant broken: " + what);
}

}  // namespace

void World::Validate() const {
    const int slots = entitiesData.numberOfItems;
    // One flag per slot, to catch a slot listed twice, which would otherwise be handed out to two
    // entities. With three slots, a stack of 2, 2 fails at its second entry.
    std::vector<bool> free(static_cast<std::size_t>(slots), false);
    for (int i = 0; i < freeEntities.numberOfItems; ++i) {
        const int slot = freeEntities[i];
        // The range tests stand first because they guard the index into `free`.
        if (slot < 0 || slot >= slots || free[static_cast<std::size_t>(slot)]) {
            Broken("free slot " + std::to_string(slot) + " is out of range or listed twice");
        }
        free[static_cast<std::size_t>(slot)] = true;
        if (entitiesData[slot].components.numberOfItems != 0 || FilterIdxListOf(slot).numberOfItems != 0) {
            Broken("free slot " + std::to_string(slot) + " still has components or filters");
        }
    }

    for (int slot = 0; slot < slots; ++slot) {
        const EntityData& record = entitiesData[slot];
        const FilterIdxList& filterIdxList = FilterIdxListOf(slot);
        // The handle serves only to name the slot in messages, so it carries no world.
        const std::string name = Entity{slot, record.generationId, nullptr}.ToString();
        // The counts are tested before the loops below use them as bounds for indexing.
        if (record.components.numberOfItems > record.components.capacity() ||
            filterIdxList.numberOfItems > filterIdxList.capacity() || record.components.numberOfItems < 0 ||
            filterIdxList.numberOfItems < 0) {
            Broken(name + ": a list counts more elements than it has room for");
        }
        // One flag per mask bit, 32 to a word: a mask of two words gives 64 flags.
        std::vector<bool> held(static_cast<std::size_t>(record.componentMask.wordCount()) * 32, false);
        for (int i = 0; i < record.components.numberOfItems; ++i) {
            const ComponentIdx component = record.components[i];
            IComponentPool* pool = componentPools_.Find(component.poolIdx);
            // The order matters: `held` is indexed only for a type whose mask bit is set.
            if (pool == nullptr || !record.componentMask.IsSet(component.poolIdx) ||
                held[static_cast<std::size_t>(component.poolIdx)]) {
                Broken(name + ": component type " + std::to_string(component.poolIdx) +
                       " has no pool, no mask bit, or stands twice");
            }
            held[static_cast<std::size_t>(component.poolIdx)] = true;
        }
        // Free slots pass through here too, so a pool that still maps a freed slot to a component
        // is caught. A type index past the end of `held` counts as not held.
        for (int poolIdx = 0; poolIdx < componentPools_.indexLimit(); ++poolIdx) {
            const IComponentPool* pool = componentPools_.Find(poolIdx);
            const bool holds =
                static_cast<std::size_t>(poolIdx) < held.size() && held[static_cast<std::size_t>(poolIdx)];
            if (pool != nullptr && (pool->SlotOfEntity(slot) >= 0) != holds) {
                Broken(name + ": the pool of component type " + std::to_string(poolIdx) +
                       " disagrees with the component list on whether it has a slot");
            }
        }
        // The loop over the list proved that each entry has its bit; this finds a bit that has no
        // entry.
        for (std::size_t bit = 0; bit < held.size(); ++bit) {
            if (record.componentMask.IsSet(static_cast<int>(bit)) != held[bit]) {
                Broken(name + ": mask bit " + std::to_string(bit) + " disagrees with the component list");
            }
        }
        for (int i = 0; i < filterIdxList.numberOfItems; ++i) {
            const int filterIdx = filterIdxList[i];
            // An index that names no filter makes `at` raise `std::out_of_range`, which is also a
            // `std::logic_error`.
            const Filter<>& filter = *filters_.at(static_cast<std::size_t>(filterIdx));
            if (!filter.IsEntityCompatible(record.componentMask)) {
                Broken(name + " is held by filter " + std::to_string(filterIdx) + " it does not match");
            }
            for (int j = i + 1; j < filterIdxList.numberOfItems; ++j) {
                if (filterIdxList[j] == filterIdx) {
                    Broken(name + " names filter " + std::to_string(filterIdx) + " twice");
                }
            }
            if (filter.iteratorLock() == 0 && filter.rows().RowOf(slot) < 0) {
                Broken(name + " names filter " + std::to_string(filterIdx) + " but has no row in it");
            }
        }
    }

    for (const auto& filter : filters_) {
        if (filter->iteratorLock() != 0) {
            continue;  // rows of a filter being walked lag behind on purpose
        }
        const ComponentSortedList& rows = filter->rows();
        for (int c = 0; c < rows.columnCount(); ++c) {
            const IComponentPool* pool = componentPools_.Find(rows.ColumnPoolIdx(c));
            if (pool == nullptr || rows.ColumnPool(c) != pool ||
                rows.ColumnIsDataIgnored(c) != pool->IsDataIgnored()) {
                Broken("filter " + std::to_string(filter->filterIdx) + " column " + std::to_string(c) +
                       " is bound to another pool than the world's");
            }
        }
        for (int row = 0; row < rows.nEntities; ++row) {
            const Entity e = filter->GetEntity(row);
            const std::string where =
                "filter " + std::to_string(filter->filterIdx) + " row " + std::to_string(row);
            // A row holding generation 3 of a slot whose record says 4 refers to an entity that is
            // gone.
            if (e.idx < 0 || e.idx >= slots || entitiesData[e.idx].generationId != e.generationId) {
                Broken(where + " holds the dead " + e.ToString());
            }
            bool named = false;
            for (const int held : FilterIdxListOf(e.idx)) {
                named = named || held == filter->filterIdx;
            }
            // `RowOf` gives one row per entity, so an entity standing in two rows fails at one of
            // them.
            if (rows.RowOf(e.idx) != row || !named) {
                Broken(where + ": " + e.ToString() + " is mapped to another row or does not name the filter");
            }
            for (int c = 0; c < rows.columnCount(); ++c) {
                const int poolIdx = rows.ColumnPoolIdx(c);
                IComponentPool& pool = componentPools_.At(poolIdx);
                // A tag type's column expects -1 even though its pool reports a slot for holders,
                // as the check per entity above requires.
                const int slot = pool.IsDataIgnored() ? -1 : pool.SlotOfEntity(e.idx);
                if (rows.GetComponentIdx(row, c) != slot ||
                    rows.GetComponentAddress(row, c) != pool.SlotAddress(slot)) {
                    Broken(where + " column " + std::to_string(c) + " caches a stale slot");
                }
            }
        }
    }
}

}  // namespace Zelto::Ecs
