#pragma once

#include "engine/assets/template.h"
#include "engine/core/ref.h"
#include "integration/scene_object_entity_pool.h"
#include "lib/core/scene_singleton.h"
#include "lib/core/scene_singleton_attribute.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Zelto::ZeltoEcsIntegration {

/// The scene's view pools, one per template, made on first use. A singleton of the scene: created on a
/// new object when first asked for and destroyed with the scene, so a new level starts without pools.
class PoolManager final : public ZeltoLib::Core::SceneSingleton<PoolManager> {
  public:
    [[nodiscard]] static ZeltoLib::Core::SceneSingletonAttribute SingletonAttribute() {
        return {ZeltoLib::Core::SceneSingletonAttribute::Type::CreateOnNewSceneObject, true, ""};
    }

    /// The pool of `entityTemplate`, keyed by the template's instance id (two templates of one name get
    /// two pools); made on the first request for it. Valid while this scene's PoolManager lives.
    static SceneObjectEntityPool& GetPool(const Engine::Ref<Engine::Template>& entityTemplate);

    /// The pools by template instance id.
    std::unordered_map<std::int32_t, std::unique_ptr<SceneObjectEntityPool>> poolMap;

  protected:
    /// The pools go with their scene; their views, if any outlive them, stop being pooled.
    void OnDestroy() override;

  private:
    /// A new root "POOL - " + the template's name at the origin, as the container of a new pool. For a
    /// screen-interface template (one whose root has a rectangle transform) the container is a screen
    /// canvas drawn over the scene, scaled with the screen from 1920 x 1080, matching width and height
    /// equally.
    static std::unique_ptr<SceneObjectEntityPool> CreatePool(
        const Engine::Ref<Engine::Template>& entityTemplate);
};

}  // namespace Zelto::ZeltoEcsIntegration
