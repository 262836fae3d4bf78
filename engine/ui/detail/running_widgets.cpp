#include "engine/ui/detail/running_widgets.h"

#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_order.h"
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace Engine::detail {
namespace {

/// Running on an object active in the hierarchy, as the scene-wide searches see it: while an object's
/// deactivation is under way, its behaviours not yet stopped are left out.
bool IsShown(const Behaviour& behaviour) {
    const SceneObject* object = behaviour.sceneObject().Get();
    return behaviour.isActiveAndEnabled() && object != nullptr && object->activeInHierarchy();
}

/// The running behaviours of one kind. Raw: each leaves on its OnBehaviourDisabled, which follows
/// every OnBehaviourEnabled before a behaviour goes.
template <class T>
class RunningSet {
  public:
    /// True when `behaviour` is a `T`, and so joined.
    bool Add(Behaviour& behaviour) {
        T* member = dynamic_cast<T*>(&behaviour);
        if (member == nullptr) {
            return false;
        }
        members_.push_back(member);
        sorted_ = false;
        return true;
    }

    /// True when `behaviour` was one, and so left.
    bool Remove(const Behaviour& behaviour) {
        return std::erase_if(members_, [&behaviour](const T* member) { return member == &behaviour; }) > 0;
    }

    /// Every member, shown or not, in scene order.
    const std::vector<T*>& InSceneOrder() {
        if (!sorted_ || sortedAt_ != SceneGraph::hierarchyVersion()) {
            Sort();
        }
        return members_;
    }

    /// The members shown now, in scene order.
    std::vector<Ref<T>> Shown() {
        std::vector<Ref<T>> shown;
        for (T* member : InSceneOrder()) {
            if (IsShown(*member)) {
                shown.emplace_back(member);
            }
        }
        return shown;
    }

  private:
    void Sort() {
        std::vector<std::pair<SceneOrder, T*>> keyed;
        keyed.reserve(members_.size());
        for (T* member : members_) {
            keyed.emplace_back(SceneGraph::OrderOf(*member), member);
        }
        std::ranges::stable_sort(keyed, {}, &std::pair<SceneOrder, T*>::first);
        std::ranges::transform(keyed, members_.begin(), &std::pair<SceneOrder, T*>::second);
        sorted_ = true;
        sortedAt_ = SceneGraph::hierarchyVersion();
    }

    std::vector<T*> members_;
    bool sorted_ = true;
    std::uint64_t sortedAt_ = 0;
};

struct State {
    RunningSet<Canvas> canvases;
    RunningSet<Slider> sliders;
    RunningSet<Graphic> graphics;
    /// The widgets in scene order with their root canvases, while `widgetsBuilt` and the hierarchy is
    /// as it was at `widgetsAt`: they depend on the running widgets and canvases and where they are.
    std::vector<DrawnWidget> widgets;
    bool widgetsBuilt = false;
    std::uint64_t widgetsAt = 0;
    /// `widgets` by their canvases' sorting orders, which are written directly, so compared each time
    /// with `sortedOrders`.
    std::vector<DrawnWidget> sorted;
    std::vector<int> sortedOrders;
};

/// Never destroyed, like every engine state: nothing may run during static destruction.
State& Tracked() {
    static State& state = *new State();
    return state;
}

/// Forgets the widgets' canvases (and lets go of them) until asked again.
void DropWidgets(State& state) {
    state.widgetsBuilt = false;
    state.widgets.clear();
    state.sorted.clear();
    state.sortedOrders.clear();
}

void BuildWidgets(State& state) {
    DropWidgets(state);
    for (Graphic* graphic : state.graphics.InSceneOrder()) {
        if (graphic->rectTransform()) {
            if (const Ref<Canvas> canvas = graphic->canvas()) {
                state.widgets.push_back({Ref<Graphic>(graphic), canvas->rootCanvas(), Rect()});
            }
        }
    }
    state.widgetsBuilt = true;
    state.widgetsAt = SceneGraph::hierarchyVersion();
}

bool SortingOrdersChanged(const State& state) {
    return state.sorted.size() != state.widgets.size() ||
           !std::ranges::equal(state.sorted, state.sortedOrders, {},
                               [](const DrawnWidget& drawn) { return drawn.canvas->sortingOrder; });
}

void SortWidgets(State& state) {
    state.sorted = state.widgets;
    // Stable: scene order stays among equal sorting orders.
    std::ranges::stable_sort(state.sorted, {},
                             [](const DrawnWidget& drawn) { return drawn.canvas->sortingOrder; });
    state.sortedOrders.clear();
    for (const DrawnWidget& drawn : state.sorted) {
        state.sortedOrders.push_back(drawn.canvas->sortingOrder);
    }
}

/// Applies `change` (a join or a leave) to every set; the widgets' canvases are worked out again when
/// a canvas or a widget was concerned.
template <class Edit>
void ApplyToSets(const Edit& change) {
    State& state = Tracked();
    const bool canvas = change(state.canvases);
    const bool graphic = change(state.graphics);
    change(state.sliders);
    if (canvas || graphic) {
        DropWidgets(state);
    }
}

}  // namespace

RunningWidgets::RunningWidgets() {
    Track<Canvas, Slider, Graphic>();
}

void RunningWidgets::Listen() {
    static RunningWidgets& listener = []() -> RunningWidgets& {
        auto* fresh = new RunningWidgets();
        SceneListener::Add(*fresh);
        return *fresh;
    }();
    static_cast<void>(listener);
}

std::vector<Ref<Canvas>> RunningWidgets::Canvases() {
    return Tracked().canvases.Shown();
}

std::vector<Ref<Slider>> RunningWidgets::Sliders() {
    return Tracked().sliders.Shown();
}

std::vector<DrawnWidget> RunningWidgets::BackToFront() {
    State& state = Tracked();
    if (!state.widgetsBuilt || state.widgetsAt != SceneGraph::hierarchyVersion()) {
        BuildWidgets(state);
    }
    if (SortingOrdersChanged(state)) {
        SortWidgets(state);
    }
    std::vector<DrawnWidget> shown;
    for (const DrawnWidget& drawn : state.sorted) {
        if (IsShown(*drawn.widget.Get())) {
            shown.push_back(drawn);
        }
    }
    return shown;
}

void RunningWidgets::OnBehaviourEnabled(Behaviour& behaviour) {
    ApplyToSets([&behaviour](auto& set) { return set.Add(behaviour); });
}

void RunningWidgets::OnBehaviourDisabled(Behaviour& behaviour) {
    ApplyToSets([&behaviour](auto& set) { return set.Remove(behaviour); });
}

void RunningWidgets::OnBehaviourDestroyed(Behaviour& behaviour) {
    // A canvas that never ran, gone from before a running one on the same object, lets that one be
    // found as the object's canvas.
    if (dynamic_cast<Canvas*>(&behaviour) != nullptr) {
        DropWidgets(Tracked());
    }
}

}  // namespace Engine::detail
