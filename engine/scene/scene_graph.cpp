/*
 * Holds the process-wide set of loaded scenes, the active scene and the kept scene, and moves
 * object trees into and out of them. A root is linked from both sides, by an entry in its scene's
 * roots_ and by its own scene_, and both links are written before detail::Lifecycle is asked to
 * wake the tree. Removal goes through detail::Destruction, with the scene itself marked destroyed
 * last. ForEachActiveBehaviour and OrderOf read the same lists, so the positions OrderOf gives
 * follow the order of the walk.
 */
#include "engine/scene/scene_graph.h"

#include "base/assert.h"
#include "engine/core/object_access.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/detail/destruction.h"
#include "engine/scene/detail/lifecycle.h"
#include "engine/scene/detail/listeners.h"
#include "engine/scene/detail/tree_copy.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <utility>

namespace Engine {
namespace {

constexpr const char* DefaultSceneName = "untitled";
constexpr const char* KeptSceneName = "DontDestroyOnLoad";

// Only ever counts up, through ResetForTests too, so a version remembered earlier never matches a
// later state by accident of a restart.
std::uint64_t lastHierarchyVersion = 0;

/// The place of `item` in `list`.
template <class T>
std::size_t PlaceIn(const std::vector<Ref<T>>& list, const T& item) {
    // An item that is not in the list gives list.size(), one past the last place.
    return static_cast<std::size_t>(std::find(list.begin(), list.end(), &item) - list.begin());
}

}  // namespace

struct SceneGraph::Scenes {
    /// In load order; the kept scene is not among them.
    std::vector<Ref<Scene>> loadedScenes;
    Ref<Scene> keptScene;
    // One of loadedScenes, or null after Unload has taken the last of them.
    Ref<Scene> activeScene;
};

SceneGraph::Scenes& SceneGraph::State() {
    // Never destroyed, so that no OnDestroy runs during static destruction.
    static Scenes& scenes = []() -> Scenes& {
        auto* fresh = new Scenes();
        // The record is passed in because a call to State() from Fill would re-enter the
        // initialisation of this very static.
        Fill(*fresh);
        return *fresh;
    }();
    return scenes;
}

void SceneGraph::Fill(Scenes& scenes) {
    scenes.keptScene = CreateScene(KeptSceneName);
    scenes.activeScene = CreateScene(DefaultSceneName);
    // Set directly instead of through CompleteLoad, so no listener hears of these two scenes.
    scenes.keptScene->loaded_ = true;
    scenes.activeScene->loaded_ = true;
    scenes.loadedScenes = {scenes.activeScene};
}

Ref<Scene> SceneGraph::CreateScene(std::string name, std::string path) {
    return Ref<Scene>::Adopt(new Scene(std::move(name), std::move(path)));
}

Ref<SceneObject> SceneGraph::CreateRoot(Scene& scene, std::string name, TransformKind kind) {
    ZELTO_ASSERT(!scene.isDestroyed(), "creating an object in an unloaded scene");
    Ref<SceneObject> root = Ref<SceneObject>::Adopt(new SceneObject(std::move(name), kind));
    // No sync is needed even in a loaded scene: a new object has no behaviours or children yet, so
    // nothing could wake.
    scene.roots_.push_back(root);
    root->scene_ = &scene;
    return root;
}

Ref<SceneObject> SceneGraph::CreateDetachedRoot(std::string name, TransformKind kind) {
    return Ref<SceneObject>::Adopt(new SceneObject(std::move(name), kind));
}

Ref<SceneObject> SceneGraph::CopyDormant(const SceneObject& source) {
    return detail::TreeCopy::Copy(source);
}

void SceneGraph::AttachRoot(const Ref<SceneObject>& root, Scene& scene) {
    ZELTO_ASSERT(root && !scene.isDestroyed(), "attaching a destroyed object or to an unloaded scene");
    ZELTO_ASSERT(root->parent_ == nullptr && root->scene_ == nullptr, "attaching an object that has a place");
    scene.roots_.push_back(root);
    root->scene_ = &scene;
    // Needs both links in place, because whether an object is active is found by climbing to its
    // root and asking that root's scene_. In a scene that is not loaded the tree therefore stays
    // dormant.
    detail::Lifecycle::SyncTree(*root);
}

void SceneGraph::AttachUnder(const Ref<SceneObject>& root, const Ref<Transform>& parent) {
    ZELTO_ASSERT(root && parent, "attaching a destroyed object or under a destroyed parent");
    ZELTO_ASSERT(root->parent_ == nullptr && root->scene_ == nullptr, "attaching an object that has a place");
    SceneObject& owner = *parent->sceneObject_;
    // Looks at every ancestor of the parent too, so a dying grandparent counts as well.
    ZELTO_ASSERT(!owner.beingDestroyed(), "attaching under an object that is being destroyed");
    owner.children_.push_back(root);
    // scene_ stays null: only a root carries its scene, and objects below find it through the
    // root.
    root->parent_ = &owner;
    Transform& transform = *root->transform_.Get();
    transform.Invalidate();
    transform.OnParentChanged(false);
}

void SceneGraph::Wake(SceneObject& object) {
    detail::Lifecycle::SyncTree(object);
}

void SceneGraph::AttachBehaviour(SceneObject& object, const Ref<Behaviour>& behaviour) {
    object.AttachBehaviour(behaviour);
}

void SceneGraph::Discard(const Ref<SceneObject>& root) {
    ZELTO_ASSERT(root && root->parent_ == nullptr && root->scene_ == nullptr,
                 "discarding an object in a scene");
    detail::Destruction::DestroyNow(*root);
}

void SceneGraph::DiscardScene(const Ref<Scene>& scene) {
    ZELTO_ASSERT(scene && !scene->loaded_, "discarding a loaded scene");
    // GetRootObjects returns a copy, so the loop holds even if destroying a root takes it out of
    // roots_.
    for (const Ref<SceneObject>& root : scene->GetRootObjects()) {
        detail::Destruction::DestroyQuietly(*root.Get());
    }
    ObjectAccess::MarkDestroyed(*scene.Get());
}

void SceneGraph::CompleteLoad(const Ref<Scene>& scene, bool makeActive) {
    ZELTO_ASSERT(scene && !scene->loaded_, "completing the load of a loaded or unloaded scene");
    Scenes& state = State();
    // Set before any root is synced, since objects of a scene that is not loaded count as inactive
    // and would not wake.
    scene->loaded_ = true;
    state.loadedScenes.push_back(scene);
    if (makeActive) {
        state.activeScene = scene;
    }
    detail::Listeners::SceneLoadCompleted(*scene);
    // Walks a copy, as an Awake may add or remove roots. With roots A, B and C, if A's Awake keeps
    // B across loads, the copy still lists B, but its scene_ is now the kept scene and it is
    // skipped here.
    for (const Ref<SceneObject>& root : scene->GetRootObjects()) {
        // An Awake may have moved a later root away (to the kept scene, under another object).
        if (root.Get()->scene_ == scene.Get()) {
            detail::Lifecycle::SyncTree(*root.Get());
        }
    }
}

void SceneGraph::Unload(const Ref<Scene>& scene) {
    Scenes& state = State();
    // A copy: the argument may be an entry of the list of loaded scenes that this changes.
    const Ref<Scene> unloading = scene;  // NOLINT(performance-unnecessary-copy-initialization)
    ZELTO_ASSERT(unloading && unloading->loaded_ && unloading != state.keptScene,
                 "unloading a scene that is not loaded");
    ZELTO_ASSERT(!detail::Destruction::InPass(), "unloading a scene from the end-of-frame pass");
    // Unloaded first, so every object of the scene counts as inactive from here on.
    unloading->loaded_ = false;
    for (const Ref<SceneObject>& root : unloading->GetRootObjects()) {
        // An OnDestroy may have kept a later root across the load (or destroyed it already).
        if (root.Get()->scene_ == unloading.Get()) {
            detail::Destruction::DestroyNow(*root.Get());
        }
    }
    // Destructions the callbacks asked for are carried out now instead of waiting for the end of
    // the frame, so they are done before the scene goes.
    detail::Destruction::ProcessQueue();
    // Objects the callbacks made in it meanwhile never woke; they go without callbacks.
    for (const Ref<SceneObject>& root : unloading->GetRootObjects()) {
        detail::Destruction::DestroyQuietly(*root.Get());
    }
    // Erased before a successor is picked, so front() cannot be the scene that is going. With A, B
    // and C loaded and B active, A becomes active; with B alone, there is no active scene
    // afterwards.
    std::erase(state.loadedScenes, unloading);
    if (state.activeScene == unloading) {
        state.activeScene = state.loadedScenes.empty() ? Ref<Scene>() : state.loadedScenes.front();
    }
    // Comes last, because the steps above still reach the scene through its Ref, which reads as
    // missing from here on.
    ObjectAccess::MarkDestroyed(*unloading);
}

void SceneGraph::Keep(const Ref<SceneObject>& root) {
    Scene& kept = *State().keptScene.Get();
    // A root that is already kept holds its place instead of moving to the end.
    if (root->scene_ == &kept) {
        return;
    }
    const Ref<SceneObject> moved = root->Detach();
    kept.roots_.push_back(moved);
    moved->scene_ = &kept;
    // The kept scene is always loaded, so a root that comes from a dormant scene can wake here.
    detail::Lifecycle::SyncTree(*moved);
}

Ref<Scene> SceneGraph::ActiveScene() {
    return State().activeScene;
}

void SceneGraph::SetActiveScene(const Ref<Scene>& scene) {
    Scenes& state = State();
    ZELTO_ASSERT(scene && scene->loaded_ && scene != state.keptScene,
                 "the active scene must be a loaded scene");
    state.activeScene = scene;
}

std::vector<Ref<Scene>> SceneGraph::LoadedScenes() {
    return State().loadedScenes;
}

Ref<Scene> SceneGraph::KeptScene() {
    return State().keptScene;
}

void SceneGraph::ForEachActiveBehaviour(const std::function<bool(Behaviour&)>& visit) {
    const Scenes& state = State();
    // A false from `visit` passes up through WalkActive and this lambda, so a stop also skips the
    // scenes not yet reached.
    const auto walkScene = [&visit](const Scene& scene) {
        for (const Ref<SceneObject>& root : scene.roots_) {
            if (!WalkActive(*root.Get(), visit)) {
                return false;
            }
        }
        return true;
    };
    for (const Ref<Scene>& scene : state.loadedScenes) {
        if (!walkScene(*scene.Get())) {
            return;
        }
    }
    walkScene(*state.keptScene.Get());
}

// Builds a path of list positions, scene first, and adds the position among the object's
// behaviours. The second behaviour on the first child of the third root in the first loaded scene
// gives path {0, 2, 0} and behaviour 1.
SceneOrder SceneGraph::OrderOf(const Behaviour& behaviour) {
    const SceneObject* owner = behaviour.sceneObject().Get();
    ZELTO_ASSERT(owner != nullptr, "the scene order of a behaviour without an object");
    const SceneObject& object = *owner;
    SceneOrder order;
    order.behaviour = PlaceIn(object.behaviours_, behaviour);
    // Gathered leaf first, then turned round.
    const SceneObject* at = &object;
    for (; at->parent_ != nullptr; at = at->parent_) {
        order.path.push_back(PlaceIn(at->parent_->children_, *at));
    }
    const Scenes& state = State();
    const std::vector<Ref<Scene>>& loaded = state.loadedScenes;
    // Starts as the place for trees outside the loaded scenes. With two scenes loaded, they take 0
    // and 1, the kept scene takes 2 and any other tree 3.
    std::size_t scenePlace = loaded.size() + 1;
    // A detached root stands in no list, so its path has no root position: the scene place is
    // followed directly by the child positions.
    if (at->scene_ != nullptr) {
        order.path.push_back(PlaceIn(at->scene_->roots_, *at));
        if (at->scene_ == state.keptScene.Get()) {
            scenePlace = loaded.size();
        } else if (const auto found = std::find(loaded.begin(), loaded.end(), at->scene_);
                   found != loaded.end()) {
            scenePlace = static_cast<std::size_t>(found - loaded.begin());
        }
    }
    order.path.push_back(scenePlace);
    std::reverse(order.path.begin(), order.path.end());
    return order;
}

std::uint64_t SceneGraph::hierarchyVersion() noexcept {
    return lastHierarchyVersion;
}

void SceneGraph::NoteMove() noexcept {
    ++lastHierarchyVersion;
}

std::string SceneGraph::PathOf(const SceneObject& object) {
    // Gathered leaf first, then written root first, so a deep path costs its length once.
    std::vector<const SceneObject*> chain;
    for (const SceneObject* current = &object; current != nullptr; current = current->parent_) {
        chain.push_back(current);
    }
    std::string path;
    // The test compares before it decrements, so the body sees size - 1 down to 0 and the unsigned
    // index is never used after it wraps. The chain {Child, Root} gives "/Root/Child".
    for (std::size_t level = chain.size(); level-- > 0;) {
        path += '/';
        path += chain[level]->name();
    }
    return path;
}

void SceneGraph::ResetForTests() {
    Fill(State());
}

bool SceneGraph::WalkActive(const SceneObject& object, const std::function<bool(Behaviour&)>& visit) {
    // Returns true because an inactive object ends only its own branch, and the walk goes on with
    // its siblings. Ancestors passed the same test on the way down, so they are not asked again.
    if (!object.activeHere()) {
        return true;
    }
    for (const Ref<Behaviour>& behaviour : object.behaviours_) {
        // Called for disabled behaviours too: only the object's activity is tested here.
        if (!visit(*behaviour.Get())) {
            return false;
        }
    }
    for (const Ref<SceneObject>& child : object.children_) {
        if (!WalkActive(*child.Get(), visit)) {
            return false;
        }
    }
    return true;
}

}  // namespace Engine
