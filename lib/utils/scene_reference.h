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

    // Implicit by design: a reference is used wherever a scene path is.
    operator const std::string&() const noexcept { return scenePath; }

    ZELTO_REFLECT(SceneReference, (), (scenePath))
};

}  // namespace ZeltoLib::Utils
