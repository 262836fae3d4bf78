#pragma once

#include "engine/core/ref.h"
#include "engine/scene/fwd.h"
#include "engine/scene/scene_order.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

/// The engine's side of scenes, for the scene loader, template copies and the engine's areas (not for
/// game code): the loaded scenes, and building trees without waking them.
///
/// Building without waking: an object is dormant while its tree is outside every loaded scene, either
/// in a scene still being built (CreateScene) or detached (CreateDetachedRoot, CopyDormant). Dormant
/// objects get no callback and no search finds them; `SceneObject::Create(name, parent)` and
/// `AddBehaviour` work on them as usual, so a whole tree (objects, behaviours, references between
/// them) is built first. CompleteLoad / AttachRoot (or `Transform::SetParent` under a live parent)
/// then wake it in one pass: depth first in scene and child order, each behaviour's Awake and OnEnable
/// in attach order. Objects whose own flag is off stay asleep until their first activation.
class SceneGraph {
  public:
    /// A new scene that is not loaded yet; its objects stay dormant until CompleteLoad. `path` is the
    /// logical name of its file, empty for a scene of the engine's own.
    [[nodiscard]] static Ref<Scene> CreateScene(std::string name, std::string path = {});
    /// A new root, last in `scene` (loaded or not).
    [[nodiscard]] static Ref<SceneObject> CreateRoot(Scene& scene, std::string name,
                                                     TransformKind kind = TransformKind::Plain);
    /// A new root outside every scene: it and everything built under it stay dormant. The caller owns
    /// it until AttachRoot (or a SetParent under an object of a scene) hands it to a scene.
    [[nodiscard]] static Ref<SceneObject> CreateDetachedRoot(std::string name,
                                                             TransformKind kind = TransformKind::Plain);
    /// A dormant copy of `source` and its subtree, outside every scene: names, active flags, layers,
    /// tags, local poses (and rectangle layouts), behaviours in attach order with their enabled flags
    /// and registered fields. References into the source tree point into the copy; others stay. Every
    /// behaviour type met must have a BehaviourType. Nothing of the copy is left when it throws.
    [[nodiscard]] static Ref<SceneObject> CopyDormant(const SceneObject& source);
    /// Puts a root outside every scene last into `scene`, and wakes it when the scene is loaded.
    static void AttachRoot(const Ref<SceneObject>& root, Scene& scene);
    /// Puts a root outside every scene last under `parent` without waking it (whatever the parent's
    /// state), so its pose can be set first; Wake then brings it in line with its new place.
    static void AttachUnder(const Ref<SceneObject>& root, const Ref<Transform>& parent);
    /// Wakes what should run in `object`'s subtree (Awake, OnEnable), depth first in child order.
    static void Wake(SceneObject& object);
    /// Attaches a behaviour last to `object`; it wakes at once when the object is active in the
    /// hierarchy, as with AddBehaviour.
    static void AttachBehaviour(SceneObject& object, const Ref<Behaviour>& behaviour);
    /// Destroys a tree outside every scene at once, without callbacks (dormant objects never woke).
    static void Discard(const Ref<SceneObject>& root);
    /// Destroys a scene that never completed its load, and every object in it, without callbacks.
    static void DiscardScene(const Ref<Scene>& scene);

    /// Marks a built scene loaded, last in the load order; with `makeActive` it becomes the active
    /// scene, so what its Awakes create lands in it. Then every SceneListener hears of it
    /// (OnSceneLoadCompleted), and then its roots wake in order.
    static void CompleteLoad(const Ref<Scene>& scene, bool makeActive = false);
    /// Destroys every object of a loaded scene now (OnDisable, OnDestroy, and the destructions those
    /// ask for), then the scene. A root kept across loads meanwhile (DontDestroyOnLoad from an
    /// OnDestroy) stays. When it was the active scene, the first scene still loaded becomes active
    /// (none when no other is loaded). Not from within the end-of-frame pass, nor for the kept scene.
    static void Unload(const Ref<Scene>& scene);

    /// Moves a root, last, into the kept scene (the work of DontDestroyOnLoad).
    static void Keep(const Ref<SceneObject>& root);

    [[nodiscard]] static Ref<Scene> ActiveScene();
    /// `scene` must be loaded and not the kept scene.
    static void SetActiveScene(const Ref<Scene>& scene);
    /// The loaded scenes in load order, without the kept scene.
    [[nodiscard]] static std::vector<Ref<Scene>> LoadedScenes();
    /// The scene of objects kept across loads (DontDestroyOnLoad).
    [[nodiscard]] static Ref<Scene> KeptScene();

    /// Calls `visit` for every behaviour on an object active in the hierarchy: loaded scenes in load
    /// order, then the kept scene; roots in order, depth first in child order; attach order. Stops when
    /// `visit` returns false. `visit` must leave the hierarchy as it is.
    static void ForEachActiveBehaviour(const std::function<bool(Behaviour&)>& visit);
    /// Where `behaviour` (attached to an object) stands in the order ForEachActiveBehaviour visits.
    [[nodiscard]] static SceneOrder OrderOf(const Behaviour& behaviour);
    /// Changes whenever an object already in place takes another place or leaves (a new parent, a new
    /// sibling index, a root kept across loads, a destroyed tree taken out), so an area that keeps its
    /// components in scene order knows when to sort them again. New objects and behaviours go last
    /// and leave the order of the others as it was; a scene's load or unload leaves it too.
    [[nodiscard]] static std::uint64_t hierarchyVersion() noexcept;
    /// "/Root/Child/Grandchild": the object's names from its root.
    [[nodiscard]] static std::string PathOf(const SceneObject& object);

    /// Back to the start: the loaded scenes are dropped (their objects must be gone already) and one
    /// empty, loaded, active scene and an empty kept scene take their place. For ObjectModel.
    static void ResetForTests();

  private:
    friend class SceneObject;
    friend class Transform;

    struct Scenes;
    /// Counts a change of place for hierarchyVersion.
    static void NoteMove() noexcept;
    [[nodiscard]] static Scenes& State();
    /// A fresh loaded, active scene and an empty kept scene.
    static void Fill(Scenes& scenes);
    static bool WalkActive(const SceneObject& object, const std::function<bool(Behaviour&)>& visit);
};

}  // namespace Engine
