#pragma once

#include "ecs/fwd.h"

#include <cstddef>
#include <cstdint>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Zelto::Ecs {

/// A world's registry of its filters: per component-type index the filters that include it and those
/// that exclude it, in registration order, and the one filter of each concrete filter type. Filters are
/// never unregistered.
class FilterMap {
  public:
    using FilterList = std::vector<Filter<>*>;

    /// The filters that watch one component type: a change of that type is a change of membership
    /// only for these.
    struct Watchers {
        FilterList including;
        FilterList excluding;
    };

    FilterMap();
    FilterMap(const FilterMap&) = delete;
    FilterMap& operator=(const FilterMap&) = delete;
    ~FilterMap();

    /// Registers `filter` under each of its included and excluded indices and under its concrete type.
    /// Raises `DuplicateKeyError` when a filter of that concrete type is registered already.
    void AddFilter(Filter<>& filter);

    /// The filters whose mask includes `componentIdx`, in registration order; one shared empty list
    /// when there are none. Valid until the next registration.
    [[nodiscard]] const FilterList& GetFiltersIncluded(int componentIdx) const {
        const Watchers* watchers = Watching(componentIdx);
        return watchers != nullptr && !watchers->including.empty() ? watchers->including : emptyList;
    }
    /// The same for the filters whose mask excludes `componentIdx`.
    [[nodiscard]] const FilterList& GetFiltersExcluded(int componentIdx) const {
        const Watchers* watchers = Watching(componentIdx);
        return watchers != nullptr && !watchers->excluding.empty() ? watchers->excluding : emptyList;
    }
    /// The filters that include or exclude `componentIdx`, or null when none does: one lookup for a
    /// component change, which then touches no filter at all for a type no filter names.
    [[nodiscard]] const Watchers* Watching(int componentIdx) const noexcept {
        const auto idx = static_cast<std::size_t>(static_cast<std::uint32_t>(componentIdx));
        return idx < watching_.size() ? watching_[idx] : nullptr;
    }
    /// The registered filter of exactly that concrete type, or null.
    [[nodiscard]] Filter<>* GetFilterByType(std::type_index type) const;

  private:
    Watchers& WatchersOf(int componentIdx);

    // Dense by component-type index.
    std::vector<Watchers> watchers_;
    // The same, with null for a type no filter names: what every component change reads, one load.
    std::vector<const Watchers*> watching_;
    const FilterList emptyList;
    std::unordered_map<std::type_index, Filter<>*> filterMap;
};

}  // namespace Zelto::Ecs
