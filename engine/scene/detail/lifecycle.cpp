#include "engine/scene/detail/lifecycle.h"

#include "engine/core/log.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/callbacks.h"
#include "engine/scene/detail/listeners.h"
#include "engine/scene/detail/routines.h"
#include "engine/scene/detail/step_lists.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/scene_object.h"

#include <array>
#include <string>
#include <vector>

namespace Engine::detail {
namespace {

struct LifecycleState {
    /// Behaviours that started running and wait for their Start, in the order they started running.
    std::vector<Ref<Behaviour>> pendingStarts;
    int errors = 0;
};

/// Never destroyed, like every engine state: nothing may run during static destruction.
LifecycleState& State() {
    static LifecycleState& state = *new LifecycleState();
    return state;
}

}  // namespace

std::string_view CallbackName(Callback callback) noexcept {
    static constexpr std::array<std::string_view, 8> Names = {
        "Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy"};
    return Names[static_cast<std::size_t>(callback)];
}

void Lifecycle::Sync(Behaviour& behaviour) {
    if (behaviour.isDestroyed() || behaviour.sceneObject_ == nullptr) {
        return;
    }
    const Ref<Behaviour> keep(&behaviour);
    const auto objectActive = [&behaviour] {
        return !behaviour.dying_ && behaviour.sceneObject_ != nullptr &&
               behaviour.sceneObject_->activeInHierarchy();
    };
    if (!behaviour.awoken_ && objectActive()) {
        behaviour.awoken_ = true;
        Invoke(behaviour, Callback::Awake);
    }
    // Callbacks may have changed anything, including through a nested Sync of this behaviour, so the
    // state is read afresh each time.
    const bool active = objectActive();
    const bool shouldRun = active && behaviour.enabled_ && behaviour.awoken_;
    if (shouldRun && !behaviour.running_) {
        behaviour.running_ = true;
        if (!behaviour.started_ && !behaviour.startQueued_) {
            behaviour.startQueued_ = true;
            State().pendingStarts.push_back(keep);
        }
        StepLists::Join(behaviour);
        Listeners::BehaviourEnabled(behaviour);
        Invoke(behaviour, Callback::OnEnable);
    } else if (!shouldRun && behaviour.running_) {
        behaviour.running_ = false;
        StepLists::Leave(behaviour);
        Listeners::BehaviourDisabled(behaviour);
        Invoke(behaviour, Callback::OnDisable);
    }
    // Routines stop with the object's activity, not with the behaviour's own enabled flag.
    if (!objectActive()) {
        Routines::StopOwnedBy(behaviour);
    }
}

void Lifecycle::SyncTree(SceneObject& object) {
    const Ref<SceneObject> keep(&object);
    // Snapshots: the callbacks may add, remove or move behaviours and children.
    const std::vector<Ref<Behaviour>> behaviours = object.behaviours_;
    for (const Ref<Behaviour>& behaviour : behaviours) {
        Sync(*behaviour.Get());
    }
    const std::vector<Ref<SceneObject>> children = object.children_;
    for (const Ref<SceneObject>& child : children) {
        // A child moved elsewhere meanwhile had its activity settled by that move.
        if (child.Get()->parent_ == &object) {
            SyncTree(*child.Get());
        }
    }
}

void Lifecycle::StopQuietly(Behaviour& behaviour) {
    if (behaviour.running_) {
        behaviour.running_ = false;
        StepLists::Leave(behaviour);
        Listeners::BehaviourDisabled(behaviour);
    }
}

bool Lifecycle::Invoke(Behaviour& behaviour, Callback callback) {
    return InvokeCallback(behaviour, CallbackName(callback), [&behaviour, callback] {
        switch (callback) {
            case Callback::Awake:
                behaviour.Awake();
                break;
            case Callback::OnEnable:
                behaviour.OnEnable();
                break;
            case Callback::Start:
                behaviour.Start();
                break;
            case Callback::FixedUpdate:
                behaviour.FixedUpdate();
                break;
            case Callback::Update:
                behaviour.Update();
                break;
            case Callback::LateUpdate:
                behaviour.LateUpdate();
                break;
            case Callback::OnDisable:
                behaviour.OnDisable();
                break;
            case Callback::OnDestroy:
                behaviour.OnDestroy();
                break;
        }
    });
}

void Lifecycle::ReportException(const Behaviour& behaviour, std::string_view where, std::string_view what) {
    const std::string path =
        behaviour.sceneObject_ != nullptr ? SceneGraph::PathOf(*behaviour.sceneObject_) : "(no object)";
    ReportError(std::string(where) + " of " + behaviour.TypeName() + " on " + path, what);
}

void Lifecycle::ReportError(std::string_view where, std::string_view what) {
    ++State().errors;
    Log::Error(std::string(where) + " threw: " + std::string(what));
}

int Lifecycle::ErrorCount() noexcept {
    return State().errors;
}

void Lifecycle::RunPendingStarts() {
    std::vector<Ref<Behaviour>>& pending = State().pendingStarts;
    // By index: Starts may queue more behaviours, which get their Start in this same pass.
    // NOLINTNEXTLINE(modernize-loop-convert): the list grows while it is walked
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const Ref<Behaviour> behaviour = pending[i];
        Behaviour& target = *behaviour.Get();
        target.startQueued_ = false;
        // One that stopped running meanwhile is queued again when it next starts running.
        if (behaviour.isAlive() && target.running_ && !target.started_) {
            target.started_ = true;
            Invoke(target, Callback::Start);
        }
    }
    pending.clear();
}

void Lifecycle::RunStep(Callback step) {
    // Those due when the pass begins: what starts running during it waits for the next one.
    const std::vector<Ref<Behaviour>> targets = StepLists::Due(step);
    for (const Ref<Behaviour>& behaviour : targets) {
        Behaviour& target = *behaviour.Get();
        // Earlier callbacks of the pass may have disabled or destroyed it.
        if (behaviour.isAlive() && target.running_ && target.started_) {
            Invoke(target, step);
            StepLists::DropIfDefault(step, target);
        }
    }
}

void Lifecycle::ResetForTests() noexcept {
    State().pendingStarts.clear();
    State().errors = 0;
    StepLists::ResetForTests();
}

}  // namespace Engine::detail
