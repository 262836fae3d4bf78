#include "engine/assets/scene_manager.h"

#include "engine/assets/detail/asset_files.h"
#include "engine/assets/detail/scene_file_reader.h"
#include "engine/assets/errors.h"
#include "engine/assets/resources.h"
#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_graph.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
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

/// A scene file SceneManager::ReadAhead parsed, with the time it was written then.
struct ReadAheadFile {
    std::string path;
    std::filesystem::file_time_type written;
    JsonValue document;
};

std::optional<ReadAheadFile>& ReadAheadScene() {
    static std::optional<ReadAheadFile>& file = *new std::optional<ReadAheadFile>();
    return file;
}

/// When the file at `path` was last written; nothing when that cannot be told.
std::optional<std::filesystem::file_time_type> WrittenAt(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_time_type written =
        std::filesystem::last_write_time(detail::AssetFilePath(path), error);
    if (error) {
        return std::nullopt;
    }
    return written;
}

/// The parsed scene file: the one read ahead when it is this file as it is now, else read now.
JsonValue SceneDocument(const std::string& path) {
    std::optional<ReadAheadFile>& ahead = ReadAheadScene();
    if (ahead && ahead->path == path && WrittenAt(path) == ahead->written) {
        JsonValue document = std::move(ahead->document);
        ahead.reset();
        return document;
    }
    return detail::ParseAssetFile(path);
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
    if (detail::AssetFileMissing(path)) {
        error =
            "SceneManager: no scene \"" + path + "\" (" + detail::AssetFileLabel(path) + " does not exist)";
        return {};
    }
    const std::size_t slash = path.rfind('/');
    Ref<Scene> scene =
        SceneGraph::CreateScene(slash == std::string::npos ? path : path.substr(slash + 1), path);
    try {
        const JsonValue document = SceneDocument(path);
        detail::SceneFileReader(document, detail::AssetFileLabel(path)).ReadScene(*scene);
    } catch (const std::exception& failure) {
        SceneGraph::DiscardScene(scene);
        error = "SceneManager: cannot load scene \"" + path + "\": " + failure.what();
        return {};
    }
    return scene;
}

/// Whether the scene loaded.
bool Complete(const PendingSceneLoad& load) {
    std::string error;
    const Ref<Scene> scene = Build(load.path, error);
    // Read ahead for this load or for none: the next one reads its own file.
    ReadAheadScene().reset();
    if (!scene) {
        Finish(*load.state, std::move(error));
        return false;
    }
    for (const Ref<Scene>& old : SceneGraph::LoadedScenes()) {
        SceneGraph::Unload(old);
    }
    // Automatic physics simulation goes back on here, with the physics library: a level loaded during
    // a popup pause must not start with physics stopped.
    SceneGraph::CompleteLoad(scene, true);
    Finish(*load.state, {});
    return true;
}

}  // namespace

AsyncOperation SceneManager::LoadSceneAsync(std::string_view path) {
    auto state = std::make_shared<detail::AsyncOperationState>();
    PendingLoads().push_back({std::string(path), state});
    return AsyncOperation(std::move(state));
}

void SceneManager::ReadAhead(std::string_view path) {
    std::optional<ReadAheadFile>& ahead = ReadAheadScene();
    ahead.reset();
    const std::string name(path);
    if (!detail::ResourceNameProblem(name).empty()) {
        return;
    }
    const std::optional<std::filesystem::file_time_type> written = WrittenAt(name);
    if (!written) {
        return;
    }
    try {
        ahead = ReadAheadFile{name, *written, detail::ParseAssetFile(name)};
    } catch (const SceneFileError&) {
        // Reported by the load, with the rest of what it finds.
    }
}

Ref<Scene> SceneManager::GetActiveScene() {
    return SceneGraph::ActiveScene();
}

bool SceneManager::SceneExists(std::string_view path) {
    return detail::ResourceNameProblem(path).empty() && Files::Exists(detail::AssetFilePath(path));
}

std::string SceneManager::SceneProblem(std::string_view path) {
    const std::string scene = "no scene \"" + detail::ShownName(path) + "\": ";
    if (const std::string problem = detail::ResourceNameProblem(path); !problem.empty()) {
        return scene + problem;
    }
    const std::string label = detail::AssetFileLabel(path);
    if (detail::AssetFileMissing(path)) {
        return scene + "no file " + label;
    }
    std::error_code error;
    if (std::filesystem::is_regular_file(detail::AssetFilePath(path), error)) {
        return {};
    }
    // The read says what stands there instead, without blocking on it.
    try {
        (void)Files::ReadAllText(detail::AssetFilePath(path), Resources::MostFileBytes);
    } catch (const FileError& failure) {
        return scene + label + ": " + failure.reason;
    }
    return {};
}

bool SceneManager::CompletePendingLoads() {
    const std::vector<PendingSceneLoad> loads = std::exchange(PendingLoads(), {});
    bool loaded = false;
    for (const PendingSceneLoad& load : loads) {
        loaded = Complete(load) || loaded;
    }
    return loaded;
}

void SceneManager::ResetForTests() {
    PendingLoads().clear();
    ReadAheadScene().reset();
}
}  // namespace Engine
