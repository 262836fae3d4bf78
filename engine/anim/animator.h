#pragma once

#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_state_info.h"
#include "engine/assets/resources.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

namespace detail {
class ClipBindings;
}  // namespace detail

/// Runs an AnimatorController on its object: one current state per layer with its time, and the
/// parameter values. States and parameters are addressed by NameHash of their names, or by the names.
///
/// A fresh animator (or one given another controller) is in each layer's entry state at time 0, with
/// the parameters at their defaults. Animators advance once per frame, in the animators stage (after
/// the routines, before LateUpdate): a Play takes effect there, then each layer's time moves on by the
/// frame time, then the first transition of the current state that can fire does, then each layer's
/// state writes what its clip animates (layers in order, a later one winning where two animate the
/// same property), then the inverse-kinematics pass runs for the flagged layers
/// (InverseKinematicsReceiver). So what a Play asks for shows in currentStateInfo, and on the
/// animated objects, from the next animator update on. Over a transition's duration the written values
/// go from the outgoing state's to the incoming state's (a Play cuts such a cross-fade short). A
/// disabled animator (or one on an inactive object) is frozen: it neither advances, nor writes, nor
/// runs the pass. Needs AnimationModule.
///
/// The clips' curves find their objects (child names below the animator's object) the first time the
/// animator runs a controller; a curve that finds none logs an error naming it and animates nothing
/// (in a scene or template file it fails the load instead), and an object destroyed later is skipped.
class Animator final : public Behaviour {
  public:
    /// The state machine; without one the animator has no layers and does nothing.
    Ref<AnimatorController> controller;
    /// The hips bone of a humanoid rig (for ragdoll set-up); missing when the rig has none.
    Ref<Transform> hips;

    Animator();
    ~Animator() override;

    /// The controller's number of layers; 0 without a controller.
    [[nodiscard]] int layerCount() const;
    /// The index of the layer named `name`, or -1.
    [[nodiscard]] int GetLayerIndex(std::string_view name) const;
    /// What `layer` plays now; an empty info (no name) when there is no such layer.
    [[nodiscard]] AnimatorStateInfo currentStateInfo(int layer) const;
    /// Whether `layer` (-1: any layer) has a state with this hash.
    [[nodiscard]] bool HasState(int layer, std::int32_t stateHash) const;

    /// Plays the state from `normalizedTime` (0: its start; a state already playing starts over) from
    /// the next animator update on. `layer` -1 means the first layer that has the state. An unknown
    /// state or layer logs a warning and changes nothing; a time that is not a finite number counts as
    /// 0. A later Play on the same layer before that update replaces this one.
    void Play(std::int32_t stateHash, int layer = -1, float normalizedTime = 0.0f);
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);

    /// Parameter writes and reads. A parameter that does not exist, or is of another type, logs a
    /// warning; the write then changes nothing and the read gives 0 / false.
    void SetFloat(std::int32_t hash, float value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::int32_t hash, int value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::int32_t hash, bool value);
    void SetBool(std::string_view name, bool value);
    /// A trigger stays set until a transition that tests it fires, or until ResetTrigger.
    void SetTrigger(std::int32_t hash);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::int32_t hash);
    void ResetTrigger(std::string_view name);
    [[nodiscard]] float GetFloat(std::int32_t hash) const;
    [[nodiscard]] int GetInteger(std::int32_t hash) const;
    /// For Bool and Trigger parameters.
    [[nodiscard]] bool GetBool(std::int32_t hash) const;

    /// One animator update of `deltaTime` seconds, as the animators stage runs it for every running
    /// animator (tests of code that drives an animator by hand call it too).
    void Advance(float deltaTime);

    ZELTO_REFLECT(Animator, (), (controller, hips))

  private:
    struct LayerState {
        int state = 0;
        /// Seconds into the state, at speed 1 (normalized time times length).
        float time = 0.0f;
        /// A Play waiting for the next update: the state, or -1.
        int pendingState = -1;
        float pendingTime = 0.0f;
        /// A cross-fade in progress while `fadeDuration` is above 0: from `fadeFrom` (-1: from the
        /// values when it began, as for a fade cut short by another) at `fadeFromTime` seconds.
        float fadeDuration = 0.0f;
        float fadeElapsed = 0.0f;
        int fadeFrom = -1;
        float fadeFromTime = 0.0f;
    };
    struct ParameterValue {
        float floatValue = 0.0f;
        int intValue = 0;
        bool boolValue = false;
    };

    /// Brings the runtime state in line with `controller` when it was replaced.
    void Sync() const;
    void PlayState(std::int32_t stateHash, int layer, float normalizedTime, const std::string& label);
    [[nodiscard]] int ParameterIndex(std::int32_t hash, AnimatorController::ParameterType type,
                                     std::string_view action) const;
    void AdvanceLayer(int layer, float deltaTime);
    [[nodiscard]] bool Holds(const AnimatorController::Condition& condition) const;
    void StartFade(int layer, const AnimatorController::Transition& transition);
    /// Ties the controller's clips to the objects they animate, once per controller.
    void BindClips();
    void ApplyClips();
    void RunInverseKinematicsPass(int layer);
    void Warn(const std::string& message) const;
    [[nodiscard]] std::string Label() const;

    // Runtime state, rebuilt lazily from the controller (the loader and game code write the field).
    mutable Ref<AnimatorController> synced_;
    mutable std::vector<LayerState> layers_;
    mutable std::vector<ParameterValue> values_;
    mutable std::unique_ptr<detail::ClipBindings> bindings_;
};

}  // namespace Engine
