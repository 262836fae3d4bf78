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

AnimationModule::AnimationModule() {
    Track<Animator>();
}

void AnimationModule::OnBehaviourEnabled(Behaviour& behaviour) {
    running_.emplace_back(&static_cast<Animator&>(behaviour));
}

void AnimationModule::OnBehaviourDisabled(Behaviour& behaviour) {
    std::erase(running_, Ref<Animator>(&static_cast<Animator&>(behaviour)));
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
