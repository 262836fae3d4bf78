/*
 * Plays a controller's layers of states on a scene object. Playing state and parameter values live
 * here, in lists parallel to the controller's layers and parameters, and `Sync` rebuilds them when
 * another controller is assigned. Plays and parameter changes are only recorded; `Advance` acts on
 * them. It binds the clips, moves each layer's time and takes transitions, writes the clip values,
 * and then runs the inverse-kinematics callbacks for the layers that ask for them.
 */
#include "engine/anim/animator.h"

#include "engine/anim/detail/clip_bindings.h"
#include "engine/anim/inverse_kinematics_receiver.h"
#include "engine/anim/name_hash.h"
#include "engine/core/log.h"
#include "engine/scene/callbacks.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

namespace Engine {
namespace {

using ParameterType = AnimatorController::ParameterType;
using ConditionMode = AnimatorController::ConditionMode;

// A NaN or infinite start time would stay in the layer's time, because each advance adds to the
// previous value.
float FiniteOrZero(float value) noexcept {
    return std::isfinite(value) ? value : 0.0f;
}

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

// Called first by whatever reads the layers or values, so a newly assigned controller takes effect
// at the next access. A change of controller drops the bindings, the layer states and the
// parameter values, because their indices belong to the previous one. A destroyed controller
// counts as none and leaves both lists empty.
void Animator::Sync() const {
    const Ref<AnimatorController> current = controller.isAlive() ? controller : Ref<AnimatorController>();
    if (current == synced_) {
        return;
    }
    synced_ = current;
    bindings_.reset();
    layers_.clear();
    values_.clear();
    if (!current) {
        return;
    }
    for (const AnimatorController::Layer& layer : current->layers()) {
        LayerState state;
        state.state = layer.entry;
        layers_.push_back(state);
    }
    // Kept in the controller's order, so an index from `FindParameter` addresses both lists.
    for (const AnimatorController::Parameter& parameter : current->parameters()) {
        values_.push_back({parameter.defaultFloat, parameter.defaultInt, parameter.defaultBool});
    }
}

int Animator::layerCount() const {
    Sync();
    return static_cast<int>(layers_.size());
}

int Animator::GetLayerIndex(std::string_view name) const {
    Sync();
    if (!synced_) {
        return -1;
    }
    const std::vector<AnimatorController::Layer>& layers = synced_->layers();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

AnimatorStateInfo Animator::currentStateInfo(int layer) const {
    Sync();
    AnimatorStateInfo info;
    // A layer out of range, or no controller at all, yields a default-constructed info.
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        return info;
    }
    const LayerState& runtime = layers_[static_cast<std::size_t>(layer)];
    const AnimatorController::State& state =
        synced_->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(runtime.state)];
    info.name = state.name;
    info.nameHash = state.hash;
    // The time of a looping state is not wrapped, so the whole part counts finished plays: 5
    // seconds into a state of length 2 gives 2.5.
    info.normalizedTime = runtime.time / state.length;
    info.length = state.length;
    info.loop = state.loop;
    return info;
}

// A negative layer searches all layers. Without a controller the layer count is 0, so `synced_` is
// never dereferenced.
bool Animator::HasState(int layer, std::int32_t stateHash) const {
    Sync();
    const int count = static_cast<int>(layers_.size());
    if (layer >= 0) {
        return layer < count && synced_->FindState(layer, stateHash) >= 0;
    }
    for (int i = 0; i < count; ++i) {
        if (synced_->FindState(i, stateHash) >= 0) {
            return true;
        }
    }
    return false;
}

void Animator::Play(std::int32_t stateHash, int layer, float normalizedTime) {
    PlayState(stateHash, layer, normalizedTime, "with hash " + std::to_string(stateHash));
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    // Built by appending: GCC 12 sees a false overlap in "\"" + std::string(...) when optimising.
    std::string label(1, '"');
    label.append(stateName).push_back('"');
    PlayState(NameHash(stateName), layer, normalizedTime, label);
}

// Records a request that `AdvanceLayer` takes up at the next advance; until then the current state
// is still reported. Layer -1 picks the first layer that has the state. A second request for the
// same layer before that advance replaces the first.
void Animator::PlayState(std::int32_t stateHash, int layer, float normalizedTime, const std::string& label) {
    Sync();
    const int count = static_cast<int>(layers_.size());
    if (layer < -1 || layer >= count) {
        Warn("Play: no layer " + std::to_string(layer) + " (the controller has " + std::to_string(count) +
             ")");
        return;
    }
    int state = -1;
    if (layer >= 0) {
        state = synced_->FindState(layer, stateHash);
    } else {
        for (int i = 0; i < count && state < 0; ++i) {
            state = synced_->FindState(i, stateHash);
            // On a miss the layer goes back to -1, so the warning below can tell a search of all
            // layers from a search of one.
            layer = state >= 0 ? i : -1;
        }
    }
    if (state < 0) {
        Warn("Play: no state " + label +
             (layer >= 0 ? " on layer " + std::to_string(layer) : std::string(" on any layer")));
        return;
    }
    LayerState& runtime = layers_[static_cast<std::size_t>(layer)];
    runtime.pendingState = state;
    // Still a fraction of the state's length here; it becomes seconds when the request is taken
    // up.
    runtime.pendingTime = FiniteOrZero(normalizedTime);
}

// The shared lookup of the setters and getters: it warns and returns -1 for an unknown hash or a
// wrong type, and the callers then change nothing or return zero or false. Bool access to a
// trigger is let through, so `GetBool` and `SetBool` work on triggers, while `SetTrigger` on a
// bool is refused.
int Animator::ParameterIndex(std::int32_t hash, ParameterType type, std::string_view action) const {
    Sync();
    const int index = synced_ ? synced_->FindParameter(hash) : -1;
    if (index < 0) {
        Warn(std::string(action) + ": no parameter with hash " + std::to_string(hash));
        return -1;
    }
    const AnimatorController::Parameter& parameter = synced_->parameters()[static_cast<std::size_t>(index)];
    const bool boolRead = type == ParameterType::Bool && parameter.type == ParameterType::Trigger;
    if (parameter.type != type && !boolRead) {
        Warn(std::string(action) + ": \"" + parameter.name + "\" is a parameter of another type");
        return -1;
    }
    return index;
}

void Animator::SetFloat(std::int32_t hash, float value) {
    if (const int i = ParameterIndex(hash, ParameterType::Float, "SetFloat"); i >= 0) {
        values_[static_cast<std::size_t>(i)].floatValue = value;
    }
}
void Animator::SetFloat(std::string_view name, float value) {
    SetFloat(NameHash(name), value);
}

void Animator::SetInteger(std::int32_t hash, int value) {
    if (const int i = ParameterIndex(hash, ParameterType::Int, "SetInteger"); i >= 0) {
        values_[static_cast<std::size_t>(i)].intValue = value;
    }
}
void Animator::SetInteger(std::string_view name, int value) {
    SetInteger(NameHash(name), value);
}

void Animator::SetBool(std::int32_t hash, bool value) {
    if (const int i = ParameterIndex(hash, ParameterType::Bool, "SetBool"); i >= 0) {
        values_[static_cast<std::size_t>(i)].boolValue = value;
    }
}
void Animator::SetBool(std::string_view name, bool value) {
    SetBool(NameHash(name), value);
}

// The trigger stays raised across frames until a transition that tests it is taken or until it is
// lowered by a call.
void Animator::SetTrigger(std::int32_t hash) {
    if (const int i = ParameterIndex(hash, ParameterType::Trigger, "SetTrigger"); i >= 0) {
        values_[static_cast<std::size_t>(i)].boolValue = true;
    }
}
void Animator::SetTrigger(std::string_view name) {
    SetTrigger(NameHash(name));
}

void Animator::ResetTrigger(std::int32_t hash) {
    if (const int i = ParameterIndex(hash, ParameterType::Trigger, "ResetTrigger"); i >= 0) {
        values_[static_cast<std::size_t>(i)].boolValue = false;
    }
}
void Animator::ResetTrigger(std::string_view name) {
    ResetTrigger(NameHash(name));
}

float Animator::GetFloat(std::int32_t hash) const {
    const int i = ParameterIndex(hash, ParameterType::Float, "GetFloat");
    return i >= 0 ? values_[static_cast<std::size_t>(i)].floatValue : 0.0f;
}

int Animator::GetInteger(std::int32_t hash) const {
    const int i = ParameterIndex(hash, ParameterType::Int, "GetInteger");
    return i >= 0 ? values_[static_cast<std::size_t>(i)].intValue : 0;
}

bool Animator::GetBool(std::int32_t hash) const {
    const int i = ParameterIndex(hash, ParameterType::Bool, "GetBool");
    return i >= 0 && values_[static_cast<std::size_t>(i)].boolValue;
}

void Animator::Advance(float deltaTime) {
    Sync();
    // Bound before the layers move, because `StartFade` needs the bindings to decide whether there
    // is anything to fade.
    BindClips();
    // A negative, NaN or infinite step counts as 0: time stands still, but pending plays and
    // transitions are still handled.
    const float dt = std::isfinite(deltaTime) && deltaTime > 0.0f ? deltaTime : 0.0f;
    const int count = static_cast<int>(layers_.size());
    for (int layer = 0; layer < count; ++layer) {
        AdvanceLayer(layer, dt);
    }
    ApplyClips();
    // Holds on to the controller this advance began with. A callback may assign another one, and
    // the next access would make `Sync` replace `synced_`, whose layers need not match `count`.
    const Ref<AnimatorController> running = synced_;
    for (int layer = 0; layer < count; ++layer) {
        if (running->layers()[static_cast<std::size_t>(layer)].ikPass) {
            RunInverseKinematicsPass(layer);
        }
    }
}

// Takes up a pending play, moves the times, then takes at most one transition, the first in the
// state's order that is allowed.
void Animator::AdvanceLayer(int layer, float deltaTime) {
    const std::vector<AnimatorController::State>& states =
        synced_->layers()[static_cast<std::size_t>(layer)].states;
    LayerState& runtime = layers_[static_cast<std::size_t>(layer)];
    if (runtime.pendingState >= 0) {
        // Taking the request also clears it, so it acts once. The new state starts without a fade
        // and still moves by this frame's step: a request of 0.5 on a 4-second state starts at 2
        // seconds plus the step.
        runtime.state = std::exchange(runtime.pendingState, -1);
        runtime.time = runtime.pendingTime * states[static_cast<std::size_t>(runtime.state)].length;
        runtime.fadeDuration = 0.0f;
    }
    // Time never falls below 0, even at a negative speed. From 0.95 with a step of 0.1 at speed 2
    // and length 1, a looping state goes to 1.15 and another one stops at 1.
    const auto advance = [deltaTime](const AnimatorController::State& played, float time) {
        time = std::max(0.0f, time + deltaTime * played.speed);
        return played.loop ? time : std::min(time, played.length);
    };
    const AnimatorController::State& state = states[static_cast<std::size_t>(runtime.state)];
    runtime.time = advance(state, runtime.time);
    if (runtime.fadeDuration > 0.0f) {
        runtime.fadeElapsed += deltaTime;
        // A `fadeFrom` of -1 means that the fade starts from standing values rather than from a
        // playing state, so there is no time to move.
        if (runtime.fadeFrom >= 0) {
            runtime.fadeFromTime =
                advance(states[static_cast<std::size_t>(runtime.fadeFrom)], runtime.fadeFromTime);
        }
    }
    const float normalizedTime = runtime.time / state.length;
    for (const AnimatorController::Transition& transition : state.transitions) {
        // Because a looping time keeps growing, an exit time of 0.75 is also met at 1.1, early in
        // the second play.
        if (transition.hasExitTime && normalizedTime < transition.exitTime) {
            continue;
        }
        // An empty condition list holds, so such a transition depends on its exit time alone, if
        // it has one.
        if (!std::all_of(
                transition.conditions.begin(), transition.conditions.end(),
                [this](const AnimatorController::Condition& condition) { return Holds(condition); })) {
            continue;
        }
        // Triggers are lowered only once the whole transition is taken; one tested by a transition
        // that fails stays raised. Layers advance in order, so a trigger used up here is already
        // lowered for the later layers in the same frame.
        for (const AnimatorController::Condition& condition : transition.conditions) {
            const AnimatorController::Parameter& parameter =
                synced_->parameters()[static_cast<std::size_t>(condition.parameter)];
            if (parameter.type == ParameterType::Trigger) {
                values_[static_cast<std::size_t>(condition.parameter)].boolValue = false;
            }
        }
        // Must run before the state and time change, since it reads both as those of the state
        // being left.
        StartFade(layer, transition);
        runtime.state = transition.to;
        runtime.time = 0.0f;
        return;
    }
}

// Prepares the change of state for the clips. A `fadeDuration` above 0 is what marks a fade as
// running, so each path that needs no fade sets it to 0.
void Animator::StartFade(int layer, const AnimatorController::Transition& transition) {
    LayerState& runtime = layers_[static_cast<std::size_t>(layer)];
    if (!bindings_ || !bindings_->Animates(layer)) {
        runtime.fadeDuration = 0.0f;
        return;
    }
    if (transition.duration <= 0.0f) {
        // The state being left ends where it stands (at its end, for an exit at 1), so that what the
        // next state does not animate keeps that pose.
        if (runtime.fadeDuration <= 0.0f) {
            // Skipped in the middle of a fade, where writing the left state alone would make the
            // values jump away from the blend.
            bindings_->Apply(layer, runtime.state, runtime.time);
        }
        runtime.fadeDuration = 0.0f;
        return;
    }
    bindings_->Snapshot(layer);
    // A fade cut short by another goes on from where the values stand.
    runtime.fadeFrom = runtime.fadeDuration > 0.0f ? -1 : runtime.state;
    runtime.fadeFromTime = runtime.time;
    runtime.fadeElapsed = 0.0f;
    runtime.fadeDuration = transition.duration;
}

// Builds the bindings once per controller, and again after `Sync` has dropped them. Without a
// transform nothing is built and the next advance tries again. Problems reported while binding are
// logged.
void Animator::BindClips() {
    const Ref<Transform> root = transform();
    if (bindings_ || !synced_ || !root) {
        return;
    }
    bindings_ = std::make_unique<detail::ClipBindings>(
        *synced_, *root, [this](const std::string& problem) { Log::Error(Label() + ": " + problem); });
}

void Animator::ApplyClips() {
    if (!bindings_) {
        return;
    }
    for (std::size_t layer = 0; layer < layers_.size(); ++layer) {
        const int index = static_cast<int>(layer);
        LayerState& runtime = layers_[layer];
        if (!bindings_->Animates(index)) {
            continue;
        }
        if (runtime.fadeDuration <= 0.0f) {
            bindings_->Apply(index, runtime.state, runtime.time);
            continue;
        }
        // A fade of 0.4 seconds that has run for 0.1 has a weight of 0.25. The cap keeps a long
        // frame from overshooting the new state.
        const float weight = std::min(1.0f, runtime.fadeElapsed / runtime.fadeDuration);
        bindings_->ApplyFade(index, runtime.fadeFrom, runtime.fadeFromTime, runtime.state, runtime.time,
                             weight);
        // The final blend has been written by now; from the next advance on the state is applied
        // alone.
        if (weight >= 1.0f) {
            runtime.fadeDuration = 0.0f;
        }
    }
}

// If and IfNot read the bool value, which triggers share; the other modes compare numbers. An int
// is compared as a float, which is exact up to 16777216; 16777217 rounds to that same number.
bool Animator::Holds(const AnimatorController::Condition& condition) const {
    const ParameterValue& value = values_[static_cast<std::size_t>(condition.parameter)];
    const bool isInt =
        synced_->parameters()[static_cast<std::size_t>(condition.parameter)].type == ParameterType::Int;
    const float number = isInt ? static_cast<float>(value.intValue) : value.floatValue;
    switch (condition.mode) {
        case ConditionMode::If:
            return value.boolValue;
        case ConditionMode::IfNot:
            return !value.boolValue;
        case ConditionMode::Greater:
            return number > condition.threshold;
        case ConditionMode::Less:
            return number < condition.threshold;
        case ConditionMode::Equals:
            return number == condition.threshold;
        case ConditionMode::NotEquals:
            return number != condition.threshold;
    }
    return false;
}

void Animator::RunInverseKinematicsPass(int layer) {
    const Ref<SceneObject> object = sceneObject();
    // Tested for each layer, because a callback for an earlier layer may have disabled the
    // animator or destroyed its object.
    if (!object || !isActiveAndEnabled()) {
        return;
    }
    for (const Ref<Behaviour>& behaviour : object->GetBehaviours<Behaviour>()) {
        // Receivers are recognised by the interface they implement, so behaviours of any type on
        // the animator's own object can take part.
        auto* receiver = dynamic_cast<InverseKinematicsReceiver*>(behaviour.Get());
        if (receiver != nullptr && behaviour->isActiveAndEnabled()) {
            InvokeCallback(*behaviour, "OnInverseKinematicsPass",
                           [receiver, layer] { receiver->OnInverseKinematicsPass(layer); });
        }
    }
}

std::string Animator::Label() const {
    const Ref<SceneObject> object = sceneObject();
    return "Animator on " + (object ? SceneGraph::PathOf(*object) : std::string("a destroyed object"));
}

void Animator::Warn(const std::string& message) const {
    Log::Warning(Label() + ": " + message);
}

}  // namespace Engine
