/*
 * Sorts behaviours into kinds, running the matchers once per exact C++ type and caching the
 * result.
 */
#include "engine/scene/behaviour_kinds.h"

#include <algorithm>

namespace Engine {

std::size_t BehaviourKinds::KindOf(const Behaviour& behaviour) const {
    const auto [place, added] = kinds_.try_emplace(&typeid(behaviour), None);
    // None goes in first and stays for a type without a match, so that answer is cached too.
    if (added) {
        const auto match =
            std::ranges::find_if(matchers_, [&behaviour](auto matches) { return matches(behaviour); });
        place->second = match != matchers_.end() ? static_cast<std::size_t>(match - matchers_.begin()) : None;
    }
    return place->second;
}

}  // namespace Engine
