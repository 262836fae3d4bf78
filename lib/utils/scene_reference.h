#pragma once

#include "engine/core/reflect.h"

#include <string>
#include <utility>

namespace ZeltoLib::Utils {

/// Names one scene of the build by its path, as SceneManager::LoadSceneAsync takes it
/// ("scenes/level_03"), so that an asset can hold a list of scenes. Converts to that path. In data
/// files it is an object {"scenePath": "scenes/level_03"}.
class SceneReference {
  public:
    SceneReference() = default;
    explicit SceneReference(std::string path) : scenePath(std::move(path)) {}

    /// The scene's path; empty until set.
    std::string scenePath;

    [[nodiscard]] const std::string& ScenePath() const noexcept { return scenePath; }
    void SetScenePath(std::string path) { scenePath = std::move(path); }

    /// The storing and reading steps of a serialized value: a reference is stored as its path as it
    /// is, so there is nothing to prepare before storing or to rebuild after reading.
    void OnBeforeSerialize() noexcept {}
    void OnAfterDeserialize() noexcept {}

    // Implicit by design: a reference is used wherever a scene path is.
    operator const std::string&() const noexcept { return scenePath; }

    ZELTO_REFLECT(SceneReference, (), (scenePath))
};

}  // namespace ZeltoLib::Utils
