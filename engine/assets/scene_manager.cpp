#include "engine/assets/scene_manager.h"

#include "engine/assets/detail/asset_files.h"
#include "engine/assets/detail/scene_file_reader.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_graph.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
namespace {

/// A LoadSceneAsync waiting for the next frame's first stage.
struct PendingSceneLoad {
    std::string path;
    std::shared_ptr<detail::AsyncOperationState> state;
};

/// In request order. Never destroyed, like every engine state.
std::vector<PendingSceneLoad>& PendingLoads() {
    static std::vector<PendingSceneLoad>& loads = *new std::vector<PendingSceneLoad>();
    return loads;
}

void Finish(detail::AsyncOperationState& state, std::string error) {
    if (!error.empty()) {
        Log::Error(error);
    }
    state.done = true;
    state.succeeded = error.empty();
    state.error = std::move(error);
}

/// The new scene, read from its file and built dormant, or the message of what went wrong.
Ref<Scene> Build(const std::string& path, std::string& error) {
    if (const std::string problem = detail::ResourceNameProblem(path); !problem.empty()) {
        error = "SceneManager: refused scene path \"" + detail::ShownName(path) + "\": " + problem;
        return {};
    }
    if (!Files::Exists(detail::AssetFilePath(path))) {
        error =
            "SceneManager: no scene \"" + path + "\" (" + detail::AssetFileLabel(path) + " does not exist)";
        return {};
    }
    const std::size_t slash = path.rfind('/');
    Ref<Scene> scene =
        SceneGraph::CreateScene(slash == std::string::npos ? path : path.substr(slash + 1), path);
    try {
        const JsonValue document = detail::ParseAssetFile(path);
        detail::SceneFileReader(document, detail::AssetFileLabel(path)).ReadScene(*scene);
    } catch (const std::exception& failure) {
        SceneGraph::DiscardScene(scene);
        error = "SceneManager: cannot load scene \"" + path + "\": " + failure.what();
        return {};
    }
    return scene;
}

void Complete(const PendingSceneLoad& load) {
    std::string error;
    const Ref<Scene> scene = Build(load.path, error);
    if (!scene) {
        Finish(*load.state, std::move(error));
        return;
    }
    for (const Ref<Scene>& old : SceneGraph::LoadedScenes()) {
        SceneGraph::Unload(old);
    }
    // Automatic physics simulation goes back on here, with the physics library: a level loaded during
    // a popup pause must not start with physics stopped.
    SceneGraph::CompleteLoad(scene, true);
    Finish(*load.state, {});
}

}  // namespace

AsyncOperation SceneManager::LoadSceneAsync(std::string_view path) {
    auto state = std::make_shared<detail::AsyncOperationState>();
    PendingLoads().push_back({std::string(path), state});
    return AsyncOperation(std::move(state));
}

Ref<Scene> SceneManager::GetActiveScene() {
    return SceneGraph::ActiveScene();
}

bool SceneManager::SceneExists(std::string_view path) {
    return detail::ResourceNameProblem(path).empty() && Files::Exists(detail::AssetFilePath(path));
}

void SceneManager::CompletePendingLoads() {
    const std::vector<PendingSceneLoad> loads = std::exchange(PendingLoads(), {});
    for (const PendingSceneLoad& load : loads) {
        Complete(load);
    }
}

void SceneManager::ResetForTests() {
    PendingLoads().clear();
}
}  // namespace Engine
