#pragma once

#include "engine/assets/async_operation.h"
#include "engine/core/ref.h"
#include "engine/scene/fwd.h"

#include <string_view>

namespace Engine {

/// Loading scenes from their files (assets/scenes/*.json; the format is in docs/scene-format.md).
class SceneManager {
  public:
    /// The deepest a scene or template file may nest its objects (template instances counting with
    /// their template's tree): deeper is a file error.
    static constexpr int MaxNesting = 100;
    /// The most object levels read at once, counting every file being read: a template that a field
    /// names is read while the file naming it is, so a chain of them, each within MaxNesting, is
    /// bounded too. Deeper is a file error.
    static constexpr int MaxLevelsReadAtOnce = 4 * MaxNesting;

    /// Starts loading the scene at `path`, a logical name under the assets root without extension
    /// ("scenes/level_03"), replacing the loaded scenes. It completes in the first stage of the next
    /// frame, the old scene running until then: the whole new scene is read and built dormant; then
    /// every object not kept across loads is destroyed (OnDisable, OnDestroy), the new scene becomes
    /// the active scene, and its objects wake (Awake, OnEnable) in scene order. Loads requested in one
    /// frame complete in request order. An unknown scene, a refused path or a broken file logs an
    /// error, leaves the old scene running, and completes the operation as failed (nothing of the
    /// file is left, none of its callbacks ran).
    static AsyncOperation LoadSceneAsync(std::string_view path);

    /// Reads and parses the scene file at `path` now, so that the next LoadSceneAsync of it, if it comes
    /// before any other load completes and finds the file as it was written then, does not: a frame
    /// that has time to spare (an end screen) takes that share of the load. Builds nothing and runs no
    /// callback. A refused path, a missing file or one that does not parse is left to the load, which
    /// reports it as ever. A second call replaces the first.
    static void ReadAhead(std::string_view path);

    /// The scene new objects go to: the last one loaded (its name() and path()).
    [[nodiscard]] static Ref<Scene> GetActiveScene();

    /// Whether `path` is a scene LoadSceneAsync can find: an accepted logical name whose file
    /// exists. A scene reference holds such a path; this is the check for one.
    [[nodiscard]] static bool SceneExists(std::string_view path);
    /// Why `path` is no scene LoadSceneAsync can load, naming it and what is wrong (a refused name, no
    /// file, or what stands at the file's place: a directory, a FIFO...); empty when its file is a
    /// regular file under the assets root (whose content is checked when it loads).
    [[nodiscard]] static std::string SceneProblem(std::string_view path);

    /// The first stage of a frame (FrameStage::SceneLoadCompletion, run by the runtime): completes the
    /// loads requested before the frame began, in request order. Loads requested meanwhile wait for
    /// the next frame. Returns whether a new scene became active (a load that failed leaves the old
    /// one).
    static bool CompletePendingLoads();
    /// Drops the loads not completed yet; their operations never complete.
    static void ResetForTests();
};

}  // namespace Engine
