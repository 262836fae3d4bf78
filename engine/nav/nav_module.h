#pragma once

#include "engine/runtime/engine_module.h"

#include <memory>

namespace Engine {

namespace detail {
class NavState;
}

/// Navigation as an engine module: install it (after the physics module) with
/// `Engine::InstallModule<Engine::NavModule>()`. It registers NavMeshAgent with the scene-file
/// loader, moves the running agents each frame after the Updates, and drops the navigation mesh when
/// a scene load completes (the next agent that needs one builds it). Its reset drops the mesh.
class NavModule final : public EngineModule {
  public:
    NavModule();
    ~NavModule() override;

    [[nodiscard]] std::string_view name() const override { return "navigation"; }
    void Install(ModuleSetup& setup) override;
    void Reset() override;

    void OnBehaviourEnabled(Behaviour& behaviour) override;
    void OnBehaviourDisabled(Behaviour& behaviour) override;
    void OnSceneLoadCompleted(Scene& scene) override;

    /// The mesh and the agents; for the navigation library's own use.
    [[nodiscard]] detail::NavState& state() noexcept { return *state_; }

  private:
    std::unique_ptr<detail::NavState> state_;
};

}  // namespace Engine
