#pragma once

#include "engine/core/ref.h"
#include "engine/runtime/engine_module.h"
#include "engine/runtime/module_setup.h"
#include "engine/scene/fwd.h"

#include <string_view>
#include <vector>

namespace Zelto::ZeltoEcsIntegration {

class EasyLevelController;

/// The engine integration as an engine module. Install it once at start-up, and in test programs,
/// before a level wakes: `Engine::InstallModule<Zelto::ZeltoEcsIntegration::IntegrationModule>()`.
/// It registers the integration's behaviours with the scene-file loader (RegisterTypes), and it keeps
/// the world of a level whose controller was destroyed alive until the scenes that may still hold
/// that world's entity handles are gone: until the next scene load completes, or the engine's reset.
class IntegrationModule final : public Engine::EngineModule {
  public:
    // Out of line: the retired controllers' type is complete only in the .cpp.
    IntegrationModule();
    ~IntegrationModule() override;

    [[nodiscard]] std::string_view name() const override { return "integration"; }
    void Install(Engine::ModuleSetup& setup) override;
    /// The scenes a load replaces are gone: so are the handles into the worlds kept for them.
    void OnSceneLoadCompleted(Engine::Scene& scene) override;
    void Reset() override;

    /// Keeps a torn-down controller, and with it its world and manager, until the next scene load
    /// completes or the engine is reset. Handles into that world stay safe to test until then.
    void Retain(Engine::Ref<EasyLevelController> controller);

  private:
    std::vector<Engine::Ref<EasyLevelController>> retired_;
};

}  // namespace Zelto::ZeltoEcsIntegration
