#pragma once

#include "engine/assets/type_registry.h"
#include "engine/runtime/frame_stage.h"

#include <functional>
#include <string_view>

namespace Engine {

namespace detail {
struct InstalledModule;
}

/// What a module hands the runtime while it is installed (EngineModule::Install).
class ModuleSetup {
  public:
    ModuleSetup(const ModuleSetup&) = delete;
    ModuleSetup& operator=(const ModuleSetup&) = delete;

    /// Runs `step` in `stage` of every frame (of every fixed step, for FixedUpdate and PhysicsStep),
    /// after the steps installed in that stage before it: the object model's and the assets' own
    /// first, then those of the modules in install order. `name` says what the step does, for the
    /// frame plan and the profile ("simulation step"). An exception escaping `step` is logged and
    /// counted (CallbackErrorCount) and the frame goes on.
    void RunIn(FrameStage stage, std::string_view name, std::function<void()> step);
    /// Registers the module's behaviour types (and engine components) with the scene-file loader and
    /// the copier, through TypeRegistry::Install: kept for the program's life, across ResetForTests.
    void RegisterTypes(TypeRegistry::Module types);

  private:
    friend struct detail::InstalledModule;
    explicit ModuleSetup(detail::InstalledModule& module) noexcept : module_(module) {}

    detail::InstalledModule& module_;
};

}  // namespace Engine
