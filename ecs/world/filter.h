#pragma once

#include "ecs/fwd.h"
#include "ecs/storage/component_pool.h"
#include "ecs/world/component_sorted_list.h"
#include "ecs/world/entity.h"
#include "ecs/world/filter_mask.h"

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

namespace Zelto::Ecs {

/// The untyped base of every filter: a world's live list of the entities whose components meet one
/// include list and one exclude list, one row per entity with the pool slots of the included
/// components cached. While a filter is being walked, membership changes are queued and applied when
/// the outermost walk ends, so rows never move under a running loop.
///
/// Walk a filter with `for (int i : filter) { ... filter.GetEntity(i) ... filter.Get1(i) ... }`: the loop
/// locks once and unlocks when it ends, also by `break`, `return` or an exception. Rows removed during
/// the walk stay visible until then (their handle possibly dead, their slots already reset); entities
/// that join are not visited.
template <>
class Filter<> {
  public:
    /// One queued membership change.
    struct Operation {
        Entity entity;
        /// True: enter the entity; false: drop it.
        bool addOperation;
    };

    struct End {};

    /// One iteration over a filter: locks the filter when made and unlocks it exactly once, in
    /// `Dispose` or the destructor. Move-only, so the lock cannot be released twice. It also serves as
    /// the iterator of a range-for loop over the filter.
    class Enumerator {
      public:
        explicit Enumerator(Filter<>& filter) : filter(&filter), numberOfEntities(filter.NumberOfEntities()) {
            filter.Lock();
        }
        Enumerator(Enumerator&& other) noexcept
            : filter(other.filter), numberOfEntities(other.numberOfEntities), idx(other.idx) {
            other.filter = nullptr;
        }
        Enumerator& operator=(Enumerator&&) = delete;
        Enumerator(const Enumerator&) = delete;
        Enumerator& operator=(const Enumerator&) = delete;
        ~Enumerator() { Dispose(); }

        /// Steps to the next row; false once the rows present at the start are used up.
        bool MoveNext() noexcept { return ++idx < numberOfEntities; }
        /// The current row index; -1 before the first step.
        [[nodiscard]] int Current() const noexcept { return idx; }
        /// Back to before the first row; the lock is untouched.
        void Reset() noexcept { idx = -1; }
        /// Unlocks the filter (applying its queued changes once no walk is open); later calls do nothing.
        void Dispose() noexcept {
            if (filter != nullptr) {
                Filter<>* walked = filter;
                filter = nullptr;
                walked->Unlock();
            }
        }

        int operator*() const noexcept { return idx; }
        Enumerator& operator++() noexcept {
            ++idx;
            return *this;
        }
        bool operator!=(End) const noexcept { return idx < numberOfEntities; }

      private:
        friend class Filter<>;

        Filter<>* filter;
        int numberOfEntities;
        int idx = -1;
    };

    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;
    virtual ~Filter();

    [[nodiscard]] int NumberOfEntities() const noexcept { return componentSortedList.nEntities; }
    [[nodiscard]] bool IsEmpty() const noexcept { return componentSortedList.nEntities == 0; }

    /// Whether an entity with this component mask belongs in the filter.
    [[nodiscard]] bool IsEntityCompatible(const BitSet& componentMask) const {
        return filterMask.CompareCompMask(&componentMask);
    }

    /// The world reports that `entity` now matches: a row is added at once, or queued while locked.
    void OnAddEntity(Entity entity) {
        if (iteratorLock_ > 0) [[unlikely]] {
            Delay(entity, true);
        } else {
            componentSortedList.AddEntity(entity.idx, entity.generationId);
        }
    }
    /// The world reports that `entity` no longer matches: its row goes at once, or queued while locked.
    void OnRemoveEntity(Entity entity) {
        if (iteratorLock_ > 0) [[unlikely]] {
            Delay(entity, false);
        } else {
            componentSortedList.RemoveEntity(entity.idx);
        }
    }

    /// The handle stored in row `i` (checked against the row capacity).
    [[nodiscard]] Entity GetEntity(int i) const {
        const ComponentSortedList::RowEntity row = componentSortedList.GetRowEntity(i);
        return Entity{row.idx, row.generationId, componentSortedList.WorldOfRow(i)};
    }
    /// The cached pool slot of column `componentOrder` in row `i`.
    [[nodiscard]] int GetComponentIdx(int i, int componentOrder) const {
        return componentSortedList.GetComponentIdx(i, componentOrder);
    }

    /// Starts one iteration.
    [[nodiscard]] Enumerator GetEnumerator() { return Enumerator(*this); }
    Enumerator begin() {
        Enumerator enumerator(*this);
        enumerator.MoveNext();
        return enumerator;
    }
    static End end() noexcept { return {}; }

    /// The row store, for inspection.
    [[nodiscard]] const ComponentSortedList& rows() const noexcept { return componentSortedList; }
    /// Open iterations; 0 when none.
    [[nodiscard]] int iteratorLock() const noexcept { return iteratorLock_; }

    /// Included and excluded types; complete before the filter is registered.
    FilterMask filterMask;
    /// The filter's position in its world's filter list.
    const int filterIdx;

  protected:
    Filter(World& world, int filterIdx, FilterMask filterMask);
    /// Binds the rows' columns to the pools of the included types, once the typed filter made them.
    void BindColumns(ComponentSortedList::RowAppender rowAppender) {
        componentSortedList.BindColumns(rowAppender);
    }

  private:
    void Delay(Entity entity, bool addOperation);
    void Lock() noexcept { ++iteratorLock_; }
    void Unlock() noexcept;

    int iteratorLock_ = 0;
    ComponentSortedList componentSortedList;
    // Changes that arrived while locked, in arrival order.
    std::vector<Operation> delayedOperations;
};

/// A typed filter over the entities holding every one of `Inc...` (one to five types). Column k is the
/// k-th type; `Get1(i)` to `Get5(i)` return references to the components of row i, valid until the
/// component is removed. `Filter<A, B>::Exclude<C>` also requires the absence of C (one or two types).
/// One instance per exact filter type per world, made by `World::GetFilter`; its construction makes
/// the world's pools of the included types, in order.
template <Component... Inc>
class Filter : public Filter<> {
    static_assert(sizeof...(Inc) >= 1 && sizeof...(Inc) <= 5, "a filter includes one to five types");

  public:
    /// Marks typed filters for injection.
    using TypedFilterTag = void;

    /// Made by `World::GetFilter` only.
    Filter(World& world, int filterIdx);

    /// `Filter<Inc...>` that also requires the absence of `Exc...`.
    template <Component... Exc>
    class Exclude;

    auto& Get1(int i) { return Get<0>(i); }
    auto& Get2(int i) requires(sizeof...(Inc) >= 2) { return Get<1>(i); }
    auto& Get3(int i) requires(sizeof...(Inc) >= 3) { return Get<2>(i); }
    auto& Get4(int i) requires(sizeof...(Inc) >= 4) { return Get<3>(i); }
    auto& Get5(int i) requires(sizeof...(Inc) >= 5) { return Get<4>(i); }

  private:
    template <std::size_t K>
    auto& Get(int i) {
        using T = std::tuple_element_t<K, std::tuple<Inc...>>;
        return *static_cast<T*>(rows().template GetComponentAddress<sizeof...(Inc)>(i, static_cast<int>(K)));
    }

    static void AppendRow(ComponentSortedList& rows, std::int32_t entityIdx, std::int32_t generationId) {
        rows.AppendRow<sizeof...(Inc)>(
            entityIdx, generationId, [&rows](int entityIdx, int* slots, void** addresses) {
                FillColumns(rows, entityIdx, slots, addresses, std::index_sequence_for<Inc...>());
            });
    }

    template <std::size_t... K>
    static void FillColumns(const ComponentSortedList& rows, int entityIdx, int* slots, void** addresses,
                            std::index_sequence<K...>) {
        (FillColumn<K, std::tuple_element_t<K, std::tuple<Inc...>>>(rows, entityIdx, slots, addresses), ...);
    }

    template <std::size_t K, class T>
    static void FillColumn(const ComponentSortedList& rows, int entityIdx, int* slots, void** addresses) {
        auto& pool = static_cast<ComponentPool<T>&>(rows.BoundPool(K));
        if constexpr (DataIgnored<T>) {
            slots[K] = -1;
            addresses[K] = &pool.GetComponent(-1);
        } else {
            const int slot = pool.SlotOfEntity(entityIdx);
            slots[K] = slot;
            addresses[K] = slot < 0 ? nullptr : &pool.ComponentInSlot(slot);
        }
    }

    static FilterMask MakeMask() {
        FilterMask mask;
        (mask.Include<Inc>(), ...);
        return mask;
    }
};

template <Component... Inc>
template <Component... Exc>
class Filter<Inc...>::Exclude : public Filter<Inc...> {
    static_assert(sizeof...(Exc) >= 1 && sizeof...(Exc) <= 2, "an exclusion names one or two types");

  public:
    Exclude(World& world, int filterIdx) : Filter<Inc...>(world, filterIdx) {
        (this->filterMask.template Exclude<Exc>(), ...);
    }
};

}  // namespace Zelto::Ecs

// The typed constructor asks the world for its pools; the world's header needs the filters', so it
// comes last.
#include "ecs/world/world.h"  // IWYU pragma: keep

namespace Zelto::Ecs {

template <Component... Inc>
Filter<Inc...>::Filter(World& world, int filterIdx) : Filter<>(world, filterIdx, MakeMask()) {
    auto& pools = static_cast<typename detail::LateBound<Filter, World>::Type&>(world);
    (pools.template GetComponentPool<Inc>(), ...);
    BindColumns(&Filter::AppendRow);
}

}  // namespace Zelto::Ecs
