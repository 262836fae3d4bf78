#include "engine/scene/detail/destruction.h"

#include "base/assert.h"
#include "engine/core/object_access.h"
#include "engine/core/time.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_type.h"
#include "engine/scene/detail/lifecycle.h"
#include "engine/scene/detail/listeners.h"
#include "engine/scene/detail/routines.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

namespace Engine::detail {
namespace {

struct DestroyRequest {
    Ref<SceneObject> object;
    Ref<Behaviour> behaviour;
};

struct DelayedDestroy {
    Ref<SceneObject> object;
    float secondsLeft = 0.0f;
    /// The countdown starts with the frames after this one.
    int requestFrame = 0;
};

/// Teardown rounds of destruction with callbacks before what callbacks keep making goes without.
constexpr int TeardownRounds = 8;

struct DestructionState {
    std::vector<DestroyRequest> destroyQueue;
    std::vector<DelayedDestroy> delayedDestroys;
    bool inPass = false;
};

/// Never destroyed, like every engine state.
DestructionState& State() {
    static DestructionState& state = *new DestructionState();
    return state;
}

/// Leaves the pass flag cleared however the pass ends.
class PassGuard {
  public:
    explicit PassGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~PassGuard() { flag_ = false; }
    PassGuard(const PassGuard&) = delete;
    PassGuard& operator=(const PassGuard&) = delete;

  private:
    bool& flag_;
};

}  // namespace

void Destruction::Request(SceneObject& object) {
    if (object.isDestroyed() || object.destroyQueued_) {
        return;
    }
    object.destroyQueued_ = true;
    State().destroyQueue.push_back({Ref<SceneObject>(&object), {}});
}

void Destruction::Request(Behaviour& behaviour) {
    if (behaviour.isDestroyed() || behaviour.destroyQueued_) {
        return;
    }
    behaviour.destroyQueued_ = true;
    State().destroyQueue.push_back({{}, Ref<Behaviour>(&behaviour)});
}

void Destruction::RequestDelayed(SceneObject& object, float seconds) {
    if (seconds <= 0.0f) {
        Request(object);
    } else if (!object.isDestroyed()) {
        State().delayedDestroys.push_back({Ref<SceneObject>(&object), seconds, Time::frameCount()});
    }
}

void Destruction::RunEndOfFrame() {
    std::vector<DelayedDestroy>& delayed = State().delayedDestroys;
    const int frame = Time::frameCount();
    std::vector<Ref<SceneObject>> due;
    for (DelayedDestroy& entry : delayed) {
        if (entry.requestFrame < frame) {
            entry.secondsLeft -= Time::deltaTime();
        }
        if (entry.secondsLeft <= 0.0f) {
            due.push_back(entry.object);
        }
    }
    std::erase_if(delayed, [](const DelayedDestroy& entry) {
        return entry.secondsLeft <= 0.0f || entry.object.Get()->isDestroyed();
    });
    for (const Ref<SceneObject>& object : due) {
        Request(*object.Get());
    }
    ProcessQueue();
}

void Destruction::ProcessQueue() {
    DestructionState& state = State();
    if (state.inPass) {
        return;
    }
    const PassGuard guard(state.inPass);
    // By index: callbacks of the pass add requests, which this same pass handles.
    // NOLINTNEXTLINE(modernize-loop-convert): the list grows while it is walked
    for (std::size_t i = 0; i < state.destroyQueue.size(); ++i) {
        const DestroyRequest request = state.destroyQueue[i];
        if (request.object.Get() != nullptr) {
            DestroyObject(*request.object.Get());
        } else {
            DestroyBehaviour(*request.behaviour.Get());
        }
    }
    state.destroyQueue.clear();
}

void Destruction::DestroyNow(SceneObject& object) {
    DestroyObject(object);
}

void Destruction::DestroyQuietly(SceneObject& object) {
    Finalize(object);
}

void Destruction::DestroyEverything() {
    DestructionState& state = State();
    ZELTO_ASSERT(!state.inPass, "tearing the engine down from its own destruction pass");
    const auto everyScene = [] {
        std::vector<Ref<Scene>> scenes = SceneGraph::LoadedScenes();
        scenes.push_back(SceneGraph::KeptScene());
        return scenes;
    };
    // Each round destroys, with their callbacks, the roots there are, those that the callbacks of the
    // round before made (and woke) included.
    for (int round = 0; round < TeardownRounds; ++round) {
        bool any = false;
        for (const Ref<Scene>& scene : everyScene()) {
            for (const Ref<SceneObject>& root : scene->GetRootObjects()) {
                any = true;
                DestroyObject(*root.Get());
            }
        }
        ProcessQueue();
        if (!any) {
            break;
        }
    }
    // Callbacks that still make objects stop the rounds here, so the teardown always ends: what is left
    // goes without callbacks, and the references of its registered fields are let go of for it.
    for (const Ref<Scene>& scene : everyScene()) {
        for (const Ref<SceneObject>& root : scene->GetRootObjects()) {
            Finalize(*root.Get(), Release::Always);
        }
        ObjectAccess::MarkDestroyed(*scene.Get());
    }
    state.destroyQueue.clear();
    state.delayedDestroys.clear();
}

bool Destruction::InPass() noexcept {
    return State().inPass;
}

void Destruction::DestroyObject(SceneObject& root) {
    if (root.isDestroyed() || root.dying_) {
        return;
    }
    const Ref<SceneObject> keep(&root);
    root.dying_ = true;
    // The subtree now counts as inactive: running behaviours get OnDisable, routines stop.
    Lifecycle::SyncTree(root);
    std::vector<Ref<SceneObject>> objects;
    CollectSubtree(root, objects);
    for (const Ref<SceneObject>& object : objects) {
        const std::vector<Ref<Behaviour>> behaviours = object.Get()->behaviours_;
        for (const Ref<Behaviour>& behaviour : behaviours) {
            Behaviour& target = *behaviour.Get();
            // Skips those destroyed on their own meanwhile, or whose destruction is under way.
            if (!target.isDestroyed() && !target.dying_) {
                target.dying_ = true;
                if (target.awoken_) {
                    Lifecycle::Invoke(target, Callback::OnDestroy);
                }
            }
        }
    }
    Finalize(root);
}

void Destruction::DestroyBehaviour(Behaviour& behaviour) {
    if (behaviour.isDestroyed() || behaviour.dying_) {
        return;
    }
    const Ref<Behaviour> keep(&behaviour);
    behaviour.dying_ = true;
    Lifecycle::Sync(behaviour);
    if (behaviour.awoken_) {
        Lifecycle::Invoke(behaviour, Callback::OnDestroy);
    }
    if (SceneObject* owner = behaviour.sceneObject_) {
        std::erase(owner->behaviours_, keep);
    }
    FinalizeBehaviour(behaviour);
}

void Destruction::Finalize(SceneObject& root, Release release) {
    if (root.isDestroyed()) {
        return;
    }
    std::vector<Ref<SceneObject>> objects;
    CollectSubtree(root, objects);
    const Ref<SceneObject> detached = root.Detach();
    for (const Ref<SceneObject>& entry : objects) {
        SceneObject& object = *entry.Get();
        for (const Ref<Behaviour>& behaviour : object.behaviours_) {
            FinalizeBehaviour(*behaviour.Get(), release);
        }
        Transform& transform = *object.transform_.Get();
        ObjectAccess::MarkDestroyed(transform);
        transform.sceneObject_ = nullptr;
        ObjectAccess::MarkDestroyed(object);
        object.dying_ = true;
        object.parent_ = nullptr;
        object.scene_ = nullptr;
    }
    // Dropping the links last: `objects` keeps the whole subtree allocated until this returns.
    for (const Ref<SceneObject>& entry : objects) {
        entry.Get()->behaviours_.clear();
        entry.Get()->children_.clear();
    }
}

void Destruction::FinalizeBehaviour(Behaviour& behaviour, Release release) {
    Routines::StopOwnedBy(behaviour);
    behaviour.dying_ = true;
    Lifecycle::StopQuietly(behaviour);
    Listeners::BehaviourDestroyed(behaviour);
    ObjectAccess::MarkDestroyed(behaviour);
    behaviour.sceneObject_ = nullptr;
    // One that never woke never got the OnDestroy in which it would let go of the behaviours it
    // holds (a template copy, an inactive part of a scene), nor does one finalised quietly at
    // teardown; the engine lets go for it, so that a loop of such references cannot keep them
    // allocated.
    if (!behaviour.awoken_ || release == Release::Always) {
        if (const BehaviourType* type = BehaviourType::Find(typeid(behaviour))) {
            type->releaseRefs(behaviour);
        }
    }
}

void Destruction::CollectSubtree(SceneObject& object, std::vector<Ref<SceneObject>>& objects) {
    objects.emplace_back(&object);
    for (const Ref<SceneObject>& child : object.children_) {
        CollectSubtree(*child.Get(), objects);
    }
}

}  // namespace Engine::detail
