#pragma once

#include "engine/runtime/module_setup.h"
#include "engine/scene/scene_listener.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string_view>
#include <typeinfo>

namespace Engine {

/// One area of the engine (physics, input, UI, animation, rendering, services) as the runtime sees it:
/// the frame stages it runs in, its reactions to what happens to objects (the SceneListener
/// reactions it overrides), its behaviour types, its own state and the reset of that state. The
/// module object is the area's state, or owns it; the runtime makes one per module type and keeps it
/// for the life of the program. See docs/engine-modules.md.
///
///   class PhysicsModule final : public Engine::EngineModule {
///     public:
///       std::string_view name() const override { return "physics"; }
///       void Install(Engine::ModuleSetup& setup) override {
///           setup.RunIn(Engine::FrameStage::PhysicsStep, "simulation step", [this] { Step(); });
///           setup.RegisterTypes(&RegisterPhysicsTypes);
///       }
///       void OnBehaviourDisabled(Engine::Behaviour& behaviour) override;  // a collider leaves the world
///       void OnSceneLoadCompleted(Engine::Scene&) override { automaticSimulation_ = true; }
///       void Reset() override;
///   };
///   Engine::InstallModule<PhysicsModule>();  // at start-up, or in a test program's set-up
class EngineModule : public SceneListener {
  public:
    /// Names the module in messages ("physics").
    [[nodiscard]] virtual std::string_view name() const = 0;
    /// Adds the module's stages and registrations; called once, when the module is installed.
    virtual void Install(ModuleSetup& setup) = 0;
    /// Back to the state right after Install. Engine::ResetForTests calls it once every object is gone
    /// (the reactions to their destruction have run) and the modules installed before it are reset.
    virtual void Reset() {}

  protected:
    EngineModule() = default;
};

namespace detail {
EngineModule& InstallModule(const std::type_info& type,
                            const std::function<std::unique_ptr<EngineModule>()>& make);
EngineModule* FindModule(const std::type_info& type) noexcept;
}  // namespace detail

/// Installs the module `M` (made with its default constructor) and returns it; when `M` is installed
/// already, returns that one and does nothing else. From then on its stages run in every frame and it
/// hears every reaction. Not from inside a frame.
template <std::derived_from<EngineModule> M>
M& InstallModule() {
    return static_cast<M&>(detail::InstallModule(typeid(M), [] { return std::make_unique<M>(); }));
}

/// The installed module `M`; null when it is not installed.
template <std::derived_from<EngineModule> M>
[[nodiscard]] M* FindModule() noexcept {
    return static_cast<M*>(detail::FindModule(typeid(M)));
}

}  // namespace Engine
