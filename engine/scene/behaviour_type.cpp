/*
 * Keeps one program-wide list of pointers to type records, searched in order by C++ type.
 */
#include "engine/scene/behaviour_type.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

std::vector<const BehaviourType*>& Known() {
    // Never freed, so a Remove during static destruction still finds the list.
    static std::vector<const BehaviourType*>& types = *new std::vector<const BehaviourType*>();
    return types;
}

}  // namespace

void BehaviourType::Add(const BehaviourType& type) {
    if (Find(*type.type) == nullptr) {
        Known().push_back(&type);
    }
}

void BehaviourType::Remove(const BehaviourType& type) noexcept {
    // Compares addresses: removing a duplicate that Add turned down leaves the first record known.
    std::erase(Known(), &type);
}

const BehaviourType* BehaviourType::Find(const std::type_info& type) noexcept {
    for (const BehaviourType* known : Known()) {
        if (*known->type == type) {
            return known;
        }
    }
    return nullptr;
}

}  // namespace Engine
