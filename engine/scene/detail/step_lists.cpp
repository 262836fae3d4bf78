#include "engine/scene/detail/step_lists.h"

#include "base/assert.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_order.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace Engine::detail {
namespace {

/// The running behaviours of one step. Raw: each leaves before its OnDisable, which comes before it
/// can go.
struct StepList {
    /// In scene order as of `sortedAt`.
    std::vector<Behaviour*> members;
    /// Joined since, not placed yet.
    std::vector<Behaviour*> joining;
    std::uint64_t sortedAt = 0;
};

constexpr std::size_t StepCount = 3;

struct State {
    std::array<StepList, StepCount> lists;
};

/// Never destroyed, like every engine state: nothing may run during static destruction.
State& Lists() {
    static State& state = *new State();
    return state;
}

std::size_t IndexOf(Callback step) {
    ZELTO_ASSERT(step == Callback::FixedUpdate || step == Callback::Update || step == Callback::LateUpdate,
                 "not a frame step");
    return static_cast<std::size_t>(step) - static_cast<std::size_t>(Callback::FixedUpdate);
}

void SortAll(StepList& list) {
    std::vector<std::pair<SceneOrder, Behaviour*>> keyed;
    keyed.reserve(list.members.size());
    for (Behaviour* member : list.members) {
        keyed.emplace_back(SceneGraph::OrderOf(*member), member);
    }
    std::ranges::stable_sort(keyed, {}, &std::pair<SceneOrder, Behaviour*>::first);
    std::ranges::transform(keyed, list.members.begin(), &std::pair<SceneOrder, Behaviour*>::second);
}

/// Puts the joined ones in their places. The members keep their order among themselves until the
/// hierarchy changes, so a few newcomers are placed by a binary search over the members' current
/// places; many, or a changed hierarchy, sort the whole list again.
void Place(StepList& list) {
    const std::uint64_t version = SceneGraph::hierarchyVersion();
    if (list.joining.empty() && list.sortedAt == version) {
        return;
    }
    constexpr std::size_t SearchCost = 16;  // about the places a binary search looks at, and more
    if (list.sortedAt != version || list.joining.size() * SearchCost > list.members.size()) {
        list.members.insert(list.members.end(), list.joining.begin(), list.joining.end());
        SortAll(list);
    } else {
        for (Behaviour* joined : list.joining) {
            const SceneOrder order = SceneGraph::OrderOf(*joined);
            const auto place = std::ranges::upper_bound(list.members, order, {}, [](const Behaviour* member) {
                return SceneGraph::OrderOf(*member);
            });
            list.members.insert(place, joined);
        }
    }
    list.joining.clear();
    list.sortedAt = version;
}

bool Remove(std::vector<Behaviour*>& members, const Behaviour& behaviour) {
    const auto found = std::ranges::find(members, &behaviour);
    if (found == members.end()) {
        return false;
    }
    members.erase(found);
    return true;
}

}  // namespace

bool StepLists::RanDefault(const Behaviour& behaviour, std::size_t index) noexcept {
    static constexpr std::array<std::uint8_t, StepCount> Defaults = {
        Behaviour::DefaultFixedUpdate, Behaviour::DefaultUpdate, Behaviour::DefaultLateUpdate};
    return (behaviour.defaultSteps_ & Defaults[index]) != 0;
}

void StepLists::Join(Behaviour& behaviour) {
    for (std::size_t i = 0; i < StepCount; ++i) {
        if (!RanDefault(behaviour, i)) {
            Lists().lists[i].joining.push_back(&behaviour);
        }
    }
}

void StepLists::Leave(const Behaviour& behaviour) {
    for (StepList& list : Lists().lists) {
        if (!Remove(list.joining, behaviour)) {
            Remove(list.members, behaviour);
        }
    }
}

std::vector<Ref<Behaviour>> StepLists::Due(Callback step) {
    StepList& list = Lists().lists[IndexOf(step)];
    Place(list);
    std::vector<Ref<Behaviour>> due;
    due.reserve(list.members.size());
    for (Behaviour* member : list.members) {
        if (member->started_ && member->sceneObject_ != nullptr &&
            member->sceneObject_->activeInHierarchy()) {
            due.emplace_back(member);
        }
    }
    return due;
}

void StepLists::DropIfDefault(Callback step, Behaviour& behaviour) {
    const std::size_t index = IndexOf(step);
    if (RanDefault(behaviour, index)) {
        StepList& list = Lists().lists[index];
        if (!Remove(list.joining, behaviour)) {
            Remove(list.members, behaviour);
        }
    }
}

void StepLists::ResetForTests() noexcept {
    for (StepList& list : Lists().lists) {
        list = StepList();
    }
}

}  // namespace Engine::detail
