#include "ecs/world/filter_map.h"

#include "ecs/errors.h"
#include "ecs/world/filter.h"

#include <string>
#include <typeinfo>

namespace Zelto::Ecs {

namespace {
constexpr int MapInitialSize = 128;
}

FilterMap::FilterMap()
    : filterIncludeMap(nullptr, MapInitialSize), filterExcludedMap(nullptr, MapInitialSize) {}

FilterMap::~FilterMap() = default;

void FilterMap::AddFilter(Filter<>& filter) {
    const std::type_index type(typeid(filter));
    if (filterMap.contains(type)) {
        throw DuplicateKeyError(std::string("a filter of type ") + type.name() + " is registered already");
    }
    for (int idx : filter.filterMask.includedCompPoolIdxList) {
        AddToList(filterIncludeMap, idx, filter);
    }
    for (int idx : filter.filterMask.excludedCompPoolIdxList) {
        AddToList(filterExcludedMap, idx, filter);
    }
    filterMap.emplace(type, &filter);
}

void FilterMap::AddToList(UniqueIdDic<FilterList*>& map, int componentIdx, Filter<>& filter) {
    FilterList* list = map.Get(componentIdx);
    if (list == nullptr) {
        list = lists_.emplace_back(std::make_unique<FilterList>()).get();
        map.Set(componentIdx) = list;
    }
    list->push_back(&filter);
}

Filter<>* FilterMap::GetFilterByType(std::type_index type) const {
    auto it = filterMap.find(type);
    return it != filterMap.end() ? it->second : nullptr;
}

}  // namespace Zelto::Ecs
