#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/scene/fwd.h"

#include <string>
#include <vector>

namespace Engine {

/// A scene: its root objects in order. Objects of a loaded scene live and get their callbacks; a scene
/// that is still being built holds its objects dormant (no callbacks, invisible to searches) until its
/// load completes. Objects kept across loads live in one more scene, "DontDestroyOnLoad", which is
/// always loaded. A `Ref<Scene>` reads as missing once the scene is unloaded. A scene loaded from a
/// file has that file's logical name as its path ("scenes/level_03") and the path's last part as its
/// name ("level_03").
class Scene final : public Object {
  public:
    ~Scene() override;

    /// The logical name it was loaded from, as SceneManager::LoadSceneAsync takes it; empty for a
    /// scene made by the engine (the first scene, the kept scene).
    [[nodiscard]] const std::string& path() const noexcept { return path_; }

    [[nodiscard]] bool isLoaded() const noexcept { return loaded_; }
    [[nodiscard]] int rootCount() const noexcept { return static_cast<int>(roots_.size()); }
    /// The root objects, in scene order.
    [[nodiscard]] std::vector<Ref<SceneObject>> GetRootObjects() const;

  private:
    friend class SceneObject;
    friend class Transform;
    friend class detail::Destruction;
    friend class SceneGraph;

    Scene(std::string name, std::string path);

    std::string path_;
    std::vector<Ref<SceneObject>> roots_;
    bool loaded_ = false;
};

}  // namespace Engine
