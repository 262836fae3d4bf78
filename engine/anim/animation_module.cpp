#include "engine/anim/animation_module.h"

#include "engine/anim/animator.h"
#include "engine/assets/type_registry.h"
#include "engine/core/time.h"

#include <algorithm>

namespace Engine {
namespace {

void RegisterAnimationTypes() {
    TypeRegistry::Register<Animator>("Animator");
}

}  // namespace

void AnimationModule::Install(ModuleSetup& setup) {
    setup.RegisterTypes(&RegisterAnimationTypes);
    setup.RunIn(FrameStage::Animators, [this] { AdvanceAll(); });
}

void AnimationModule::OnBehaviourEnabled(Behaviour& behaviour) {
    if (auto* animator = dynamic_cast<Animator*>(&behaviour)) {
        running_.emplace_back(animator);
    }
}

void AnimationModule::OnBehaviourDisabled(Behaviour& behaviour) {
    if (auto* animator = dynamic_cast<Animator*>(&behaviour)) {
        std::erase(running_, Ref<Animator>(animator));
    }
}

void AnimationModule::Reset() {
    running_.clear();
}

void AnimationModule::AdvanceAll() {
    // A copy: an inverse-kinematics callback may start or stop animators.
    const std::vector<Ref<Animator>> animators = running_;
    const float dt = Time::deltaTime();
    for (const Ref<Animator>& animator : animators) {
        if (animator && animator->isActiveAndEnabled()) {
            animator->Advance(dt);
        }
    }
}

}  // namespace Engine
