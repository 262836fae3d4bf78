/*
 * Ties animators to the engine's frame. Enable and disable notifications keep a list of running
 * animators, and the animators stage advances that list by the frame time. The type is registered
 * together with a check that refuses content whose clips do not fit the objects below the
 * animator.
 */
#include "engine/anim/animation_module.h"

#include "engine/anim/animator.h"
#include "engine/anim/detail/clip_bindings.h"
#include "engine/assets/errors.h"
#include "engine/assets/type_registry.h"
#include "engine/core/time.h"

#include <algorithm>
#include <string>

namespace Engine {
namespace {

/// In a file, every curve of the controller's clips must find what it animates below the animator.
void CheckClipTargets(Animator& animator) {
    const Ref<Transform> root = animator.transform();
    // Without a live controller there are no clips to match, so the check passes.
    if (!animator.controller.isAlive() || !root) {
        return;
    }
    if (const std::string problem = detail::ClipBindings::FirstProblem(*animator.controller, *root);
        !problem.empty()) {
        throw ContentError("controller", problem);
    }
}

void RegisterAnimationTypes() {
    TypeRegistry::Register<Animator>("Animator", &CheckClipTargets);
}

}  // namespace

void AnimationModule::Install(ModuleSetup& setup) {
    setup.RegisterTypes(&RegisterAnimationTypes);
    setup.RunIn(FrameStage::Animators, "animators advance", [this] { AdvanceAll(); });
}

AnimationModule::AnimationModule() {
    Track<Animator>();
}

void AnimationModule::OnBehaviourEnabled(Behaviour& behaviour) {
    // The cast relies on the constructor having asked to track `Animator` only.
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
        // Tested again for each one, since a callback earlier in this loop may have destroyed or
        // disabled it while the copy still lists it.
        if (animator && animator->isActiveAndEnabled()) {
            animator->Advance(dt);
        }
    }
}

}  // namespace Engine
