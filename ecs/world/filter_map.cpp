/*
 * Registration files a filter's pointer under each component index of its mask through WatchersOf,
 * then rebuilds the pointer table that the inline lookups read. The type map refuses a second
 * filter of one concrete type and answers GetFilterByType.
 */
#include "ecs/world/filter_map.h"

#include "ecs/errors.h"
#include "ecs/world/filter.h"

#include <string>
#include <typeinfo>

namespace Zelto::Ecs {

namespace {
constexpr std::size_t MapInitialSize = 128;
}

FilterMap::FilterMap() : watchers_(MapInitialSize) {}

FilterMap::~FilterMap() = default;

void FilterMap::AddFilter(Filter<>& filter) {
    const std::type_index type(typeid(filter));
    // Checked before any list is touched, so a refused filter leaves the registry as it was.
    if (filterMap.contains(type)) {
        throw DuplicateKeyError(std::string("a filter of type ") + type.name() + " is registered already");
    }
    for (int idx : filter.filterMask.includedCompPoolIdxList) {
        WatchersOf(idx).including.push_back(&filter);
    }
    for (int idx : filter.filterMask.excludedCompPoolIdxList) {
        WatchersOf(idx).excluding.push_back(&filter);
    }
    filterMap.emplace(type, &filter);
    // Rebuilt in full because WatchersOf may have resized watchers_, which can move its elements
    // and leave the earlier pointers dangling.
    watching_.assign(watchers_.size(), nullptr);
    for (std::size_t idx = 0; idx < watchers_.size(); ++idx) {
        const Watchers& watchers = watchers_[idx];
        if (!watchers.including.empty() || !watchers.excluding.empty()) {
            watching_[idx] = &watchers;
        }
    }
}

FilterMap::Watchers& FilterMap::WatchersOf(int componentIdx) {
    if (componentIdx < 0) {
        detail::ThrowIndexOutOfRange(componentIdx, static_cast<int>(watchers_.size()));
    }
    const auto idx = static_cast<std::size_t>(componentIdx);
    // Index 130 with 128 slots grows the table to 131.
    if (idx >= watchers_.size()) {
        watchers_.resize(idx + 1);
    }
    return watchers_[idx];
}

Filter<>* FilterMap::GetFilterByType(std::type_index type) const {
    auto it = filterMap.find(type);
    return it != filterMap.end() ? it->second : nullptr;
}

}  // namespace Zelto::Ecs
