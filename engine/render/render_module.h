#pragma once

#include "engine/runtime/engine_module.h"

#include <string_view>

namespace Engine {

/// The rendering area as an engine module. It registers the rendering components with the scene-file
/// loader (Camera, MeshFilter, MeshRenderer, SkinnedMeshRenderer, LineRenderer, TrailRenderer,
/// ParticleSystem, TextMesh), keeps the running cameras, renderers, particle systems and texts in the
/// order they started running, and in the rendering stage of every frame: advances trails and
/// particles, gathers the RenderFrame and shows it to the backend, then lets go of the frame's queued
/// and immediate meshes and of the debug lines whose time is up. Without a backend the frame is
/// gathered only once Graphics::lastFrame is asked for: the first time from what the rendering kept,
/// at once in every rendering after. Installed once at
/// start-up (and by the test programs): `Engine::InstallModule<Engine::RenderModule>()`.
class RenderModule final : public EngineModule {
  public:
    RenderModule();
    [[nodiscard]] std::string_view name() const override { return "render"; }
    void Install(ModuleSetup& setup) override;
    void OnBehaviourEnabled(Behaviour& behaviour) override;
    void OnBehaviourDisabled(Behaviour& behaviour) override;
    void Reset() override;

  private:
    static void Render();
    void Follow(Behaviour& behaviour, bool running) const;
};

}  // namespace Engine
