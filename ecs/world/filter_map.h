#pragma once

#include "ecs/fwd.h"
#include "ecs/world/unique_id_dic.h"

#include <memory>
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
        const FilterList* list = filterIncludeMap.Get(componentIdx);
        return list != nullptr ? *list : emptyList;
    }
    /// The same for the filters whose mask excludes `componentIdx`.
    [[nodiscard]] const FilterList& GetFiltersExcluded(int componentIdx) const {
        const FilterList* list = filterExcludedMap.Get(componentIdx);
        return list != nullptr ? *list : emptyList;
    }
    /// The registered filter of exactly that concrete type, or null.
    [[nodiscard]] Filter<>* GetFilterByType(std::type_index type) const;

  private:
    void AddToList(UniqueIdDic<FilterList*>& map, int componentIdx, Filter<>& filter);

    UniqueIdDic<FilterList*> filterIncludeMap;
    UniqueIdDic<FilterList*> filterExcludedMap;
    const FilterList emptyList;
    std::unordered_map<std::type_index, Filter<>*> filterMap;
    // Owns the per-index lists that the two maps point to.
    std::vector<std::unique_ptr<FilterList>> lists_;
};

}  // namespace Zelto::Ecs
