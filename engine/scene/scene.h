#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/scene/fwd.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine {

/// A scene: its root objects in order. Objects of a loaded scene live and get their callbacks; a scene
/// that is still being built holds its objects dormant (no callbacks, invisible to searches) until its
/// load completes. Objects kept across loads live in one more scene, "DontDestroyOnLoad", which is
/// always loaded. A `Ref<Scene>` reads as missing once the scene is unloaded.
class Scene final : public Object {
  public:
    ~Scene() override;

    [[nodiscard]] bool isLoaded() const noexcept { return loaded_; }
    [[nodiscard]] int rootCount() const noexcept { return static_cast<int>(roots_.size()); }
    /// The root objects, in scene order.
    [[nodiscard]] std::vector<Ref<SceneObject>> GetRootObjects() const { return roots_; }

  private:
    friend class SceneObject;
    friend class Transform;
    friend class detail::Destruction;
    friend class detail::SceneGraph;

    explicit Scene(std::string name) : Object(std::move(name)) {}

    std::vector<Ref<SceneObject>> roots_;
    bool loaded_ = false;
};

}  // namespace Engine
