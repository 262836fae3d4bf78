#pragma once

#include "engine/anim/animator.h"
#include "engine/runtime/engine_module.h"
#include "engine/scene/fwd.h"

#include <string_view>
#include <vector>

namespace Engine {

/// The animation area as an engine module: registers Animator with the scene-file loader and, in the
/// animators stage of every frame, advances every running animator (enabled, on an object active in
/// the hierarchy) by the frame time, in the order they started running. Installed once at start-up
/// (and by the test programs): `Engine::InstallModule<Engine::AnimationModule>()`.
class AnimationModule final : public EngineModule {
  public:
    /// Follows the animators only.
    AnimationModule();

    [[nodiscard]] std::string_view name() const override { return "animation"; }
    void Install(ModuleSetup& setup) override;
    void OnBehaviourEnabled(Behaviour& behaviour) override;
    void OnBehaviourDisabled(Behaviour& behaviour) override;
    void Reset() override;

  private:
    void AdvanceAll();

    /// Running animators, in the order they started running.
    std::vector<Ref<Animator>> running_;
};

}  // namespace Engine
