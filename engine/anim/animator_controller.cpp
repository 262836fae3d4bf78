/*
 * Turns a controller's resource file into the parameter and layer tables of an AnimatorController,
 * and finds parameters and states in those tables by hash. ReadResource passes the root node to a
 * ControllerReader, which reads the parameters first and then layer by layer: states, entry state,
 * transitions, and last a check for loops of transitions that fire at once. Maps filled along the
 * way turn the file's names into positions. The finished tables refer to parameters and states by
 * position, so reordering one of the vectors would redirect conditions and transitions. A bad
 * entry ends the read through Fail on its node, before the controller is touched.
 */
#include "engine/anim/animator_controller.h"

#include "engine/anim/detail/bound_text.h"
#include "engine/anim/name_hash.h"
#include "engine/assets/resource_kind.h"
#include "engine/assets/resources.h"
#include "engine/core/field_kind.h"
#include "engine/core/json_node.h"
#include "engine/core/reflect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Engine {
namespace {

using detail::BoundText;
using ParameterType = AnimatorController::ParameterType;
using ConditionMode = AnimatorController::ConditionMode;

// The file's entries as written; names are resolved to indices once a whole layer is read.

struct ParameterEntry {
    std::string name;
    ParameterType type = ParameterType::Float;
    ZELTO_REFLECT(ParameterEntry, (), (name, type))
};

// The parameter stays a name here; MakeCondition turns it into an index and checks that the mode
// suits the parameter's type.
struct ConditionEntry {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
    ZELTO_REFLECT(ConditionEntry, (), (parameter, mode, threshold))
};

// An exitTime of 0 can mean that the key was written as 0 or left out, and the two behave
// differently. AddTransition therefore asks the node whether the key is there instead of looking
// at this value.
struct TransitionEntry {
    std::string from;
    std::string to;
    float exitTime = 0.0f;
    float duration = 0.0f;
    std::vector<ConditionEntry> conditions;
    ZELTO_REFLECT(TransitionEntry, (), (from, to, exitTime, duration, conditions))
};

// The length and loop values here count only for a state without a clip; AddState replaces them
// with the clip's own and refuses a file that gives both.
struct StateEntry {
    std::string name;
    float length = 1.0f;
    float speed = 1.0f;
    bool loop = false;
    Ref<AnimationClip> clip;
    ZELTO_REFLECT(StateEntry, (), (name, length, speed, loop, clip))
};

struct LayerEntry {
    std::string name;
    std::string entry;
    bool ikPass = false;
    std::vector<StateEntry> states;
    std::vector<TransitionEntry> transitions;
    ZELTO_REFLECT(LayerEntry, (), (name, entry, ikPass, states, transitions))
};

// The default's type depends on the parameter's type, so it cannot be a plain field of
// ParameterEntry. ReadParameter names the key to ReadFields here and reads the value itself.
constexpr std::array<std::string_view, 1> ParameterOwnKeys = {"default"};

AnimatorController::Parameter ReadParameter(const JsonNode& node, FieldReader& reader) {
    ParameterEntry entry;
    ReadFields(node, entry, reader, ParameterOwnKeys);
    if (entry.name.empty()) {
        node["name"].Fail("a parameter needs a name");
    }
    AnimatorController::Parameter parameter;
    parameter.name = entry.name;
    parameter.hash = NameHash(entry.name);
    parameter.type = entry.type;
    // The entry is already filled at this point, so the type is known whatever the order of keys
    // in the file. Only the default field that matches the type is written; a Float parameter with
    // "default": 2 gets defaultFloat 2 and leaves the Int and Bool defaults alone.
    if (const std::optional<JsonNode> value = node.Find("default")) {
        switch (entry.type) {
            case ParameterType::Float:
                parameter.defaultFloat = value->GetFloat();
                break;
            case ParameterType::Int:
                parameter.defaultInt = value->GetInt();
                break;
            case ParameterType::Bool:
                parameter.defaultBool = value->GetBool();
                break;
            case ParameterType::Trigger:
                value->Fail("a trigger has no default: it starts clear");
        }
    }
    return parameter;
}

/// Whether `mode` can test a parameter of `type`.
bool Applies(ConditionMode mode, ParameterType type) noexcept {
    switch (mode) {
        case ConditionMode::If:
            return type == ParameterType::Bool || type == ParameterType::Trigger;
        // IfNot is refused for a trigger, so a transition can wait for a trigger to be set but not
        // for it to be clear.
        case ConditionMode::IfNot:
            return type == ParameterType::Bool;
        case ConditionMode::Greater:
        case ConditionMode::Less:
            return type == ParameterType::Float || type == ParameterType::Int;
        // Exact comparison is kept to Int; a Float parameter can only be tested with Greater or
        // Less.
        case ConditionMode::Equals:
        case ConditionMode::NotEquals:
            return type == ParameterType::Int;
    }
    return false;
}

std::string_view TypeName(ParameterType type) noexcept {
    switch (type) {
        case ParameterType::Float:
            return "Float";
        case ParameterType::Int:
            return "Int";
        case ParameterType::Bool:
            return "Bool";
        case ParameterType::Trigger:
            return "Trigger";
    }
    return "?";
}

// Holds the lookup state for reading one file and appends to the two vectors it was given, which
// must outlive it. The parameter maps and the set of layer names are never cleared, so an instance
// serves a single Read; the state maps and the passes are reset for each layer.
class ControllerReader {
  public:
    ControllerReader(std::vector<AnimatorController::Parameter>& parameters,
                     std::vector<AnimatorController::Layer>& layers)
        : parameters_(parameters), layers_(layers) {}

    void Read(const JsonNode& root, FieldReader& reader) {
        root.ExpectObject();
        // The root is not read through ReadFields, so a misspelled key such as "layer" has to be
        // caught by hand.
        root.ForEachMember([](const std::string& key, const JsonNode& member) {
            if (key != "parameters" && key != "layers") {
                member.Fail("unknown field");
            }
        });
        // Parameters are read before the layers even if the file lists them later, because
        // MakeCondition resolves names against the finished parameter list. A file without
        // parameters is accepted.
        if (const std::optional<JsonNode> list = root.Find("parameters")) {
            for (std::size_t i = 0; i < list->Size(); ++i) {
                AddParameter(list->At(i), reader);
            }
        }
        const JsonNode list = root["layers"];
        if (list.Size() == 0) {
            list.Fail("a controller needs at least one layer");
        }
        for (std::size_t i = 0; i < list.Size(); ++i) {
            AddLayer(list.At(i), reader);
        }
    }

  private:
    void AddParameter(const JsonNode& node, FieldReader& reader) {
        AnimatorController::Parameter parameter = ReadParameter(node, reader);
        // The map stores the index the parameter is about to get, so the insertion must come
        // before the push_back below. Checking the hash also catches a repeated name, since equal
        // names hash alike.
        const auto [found, added] = parameterByHash_.try_emplace(parameter.hash, parameters_.size());
        if (!added) {
            FailSameHash("parameter", parameter.name, parameters_[found->second].name, node["name"]);
        }
        parameterByName_.emplace(parameter.name, static_cast<int>(parameters_.size()));
        parameters_.push_back(std::move(parameter));
    }

    void AddLayer(const JsonNode& node, FieldReader& reader) {
        LayerEntry entry;
        ReadFields(node, entry, reader);
        if (!layerNames_.insert(entry.name).second) {
            node["name"].Fail("a second layer named \"" + entry.name + "\"");
        }
        AnimatorController::Layer layer;
        layer.name = entry.name;
        layer.ikPass = entry.ikPass;
        if (entry.states.empty()) {
            node["states"].Fail("a layer needs at least one state");
        }
        // State names and hashes need to be unique within one layer only, so two layers may both
        // have a state "Idle". Without the clearing, the second would be refused, or a transition
        // could resolve to an index of the previous layer.
        stateByHash_.clear();
        stateByName_.clear();
        // All states are added before the entry state and the transitions are resolved, so a
        // transition may name a state listed further down.
        for (std::size_t i = 0; i < entry.states.size(); ++i) {
            AddState(entry.states[i], layer, node["states"].At(i));
        }
        // Without an "entry" key the first state listed is the entry. If the key is there it must
        // name a state, so an empty text does not fall back to the first one.
        layer.entry = 0;
        if (node.Has("entry")) {
            layer.entry = StateIndex(layer, entry.entry, node["entry"]);
        }
        // One empty pass per state, sized only now that the number of states is final.
        // AddTransition fills them in and CheckZeroTimeCycles follows them, so the check has to
        // come after the last transition.
        passes_.assign(layer.states.size(), Pass{});
        for (std::size_t i = 0; i < entry.transitions.size(); ++i) {
            AddTransition(entry.transitions[i], layer, node["transitions"].At(i), static_cast<int>(i));
        }
        CheckZeroTimeCycles(layer, node);
        layers_.push_back(std::move(layer));
    }

    /// Names are looked up through maps, so a controller with many states or parameters loads in
    /// time linear in its size.
    [[noreturn]] static void FailSameHash(const char* kind, const std::string& name, const std::string& other,
                                          const JsonNode& node) {
        // The two messages tell a plain repeat from two different names that share a hash. The
        // second case must fail too, because FindParameter and FindState see only the hash and
        // could never reach the later entry.
        node.Fail(other == name
                      ? std::string("a second ") + kind + " named \"" + name + "\""
                      : "\"" + name + "\" has the same hash as \"" + other + "\"; rename one of them");
    }

    void AddState(const StateEntry& entry, AnimatorController::Layer& layer, const JsonNode& node) {
        if (entry.name.empty()) {
            node["name"].Fail("a state needs a name");
        }
        AnimatorController::State state;
        state.name = entry.name;
        state.hash = NameHash(entry.name);
        const int index = static_cast<int>(layer.states.size());
        const auto [found, added] = stateByHash_.try_emplace(state.hash, index);
        if (!added) {
            FailSameHash("state", state.name, layer.states[static_cast<std::size_t>(found->second)].name,
                         node["name"]);
        }
        stateByName_.emplace(state.name, index);
        // The range is tested as a negated "inside", so a value that is not a number fails as
        // well; testing for "below or above" would let it through. The speed check below works the
        // same way, and it allows 0.
        if (!(entry.length >= AnimationClip::MinLength && entry.length <= AnimationClip::MaxLength)) {
            node["length"].Fail("a state's length must lie within " + BoundText(AnimationClip::MinLength) +
                                " and " + BoundText(AnimationClip::MaxLength) + " seconds, got " +
                                node["length"].Describe());
        }
        if (!(entry.speed >= 0.0f && entry.speed <= AnimatorController::MaxSpeed)) {
            node["speed"].Fail("a state's speed must lie within 0 and " +
                               BoundText(AnimatorController::MaxSpeed) + ", got " + node["speed"].Describe());
        }
        state.length = entry.length;
        state.speed = entry.speed;
        state.loop = entry.loop;
        // The speed is still the state's own; only length and loop come from the clip. The test
        // asks for the keys rather than the values, so writing a length equal to the clip's is
        // refused too.
        if (entry.clip) {
            // One source for how long the state plays and whether it starts over.
            for (const char* key : {"length", "loop"}) {
                if (node.Has(key)) {
                    node[key].Fail(std::string("a state with a clip takes its ") + key + " from the clip");
                }
            }
            state.clip = entry.clip;
            state.length = entry.clip->length();
            state.loop = entry.clip->loop();
        }
        layer.states.push_back(std::move(state));
    }

    [[nodiscard]] int StateIndex(const AnimatorController::Layer& layer, const std::string& name,
                                 const JsonNode& node) const {
        if (const auto found = stateByName_.find(name); found != stateByName_.end()) {
            return found->second;
        }
        node.Fail("no state \"" + name + "\" in layer \"" + layer.name + "\"");
    }

    // Resolves both ends to state indices and stores the transition with the state it leaves,
    // keeping the file's order among the transitions of that state. The index is the position in
    // the layer's whole list, which differs from the position within the state; it is kept so that
    // FailCycle can point at the right entry.
    void AddTransition(const TransitionEntry& entry, AnimatorController::Layer& layer, const JsonNode& node,
                       int index) {
        const int from = StateIndex(layer, entry.from, node["from"]);
        AnimatorController::Transition transition;
        transition.to = StateIndex(layer, entry.to, node["to"]);
        transition.hasExitTime = node.Has("exitTime");
        transition.exitTime = entry.exitTime;
        // The upper end is open, so an exit time of 2.5 is accepted. The value is checked only if
        // the key was written.
        if (transition.hasExitTime && (!std::isfinite(entry.exitTime) || entry.exitTime < 0.0f)) {
            node["exitTime"].Fail("an exit time must be a normalized time of 0 or more");
        }
        if (!std::isfinite(entry.duration) || entry.duration < 0.0f) {
            node["duration"].Fail("a transition's duration must be a number of seconds of 0 or more");
        }
        transition.duration = entry.duration;
        if (!transition.hasExitTime && entry.conditions.empty()) {
            // It would fire in every update.
            node.Fail("a transition needs an exit time or a condition");
        }
        for (std::size_t i = 0; i < entry.conditions.size(); ++i) {
            transition.conditions.push_back(MakeCondition(entry.conditions[i], node["conditions"].At(i)));
        }
        Pass& pass = passes_[static_cast<std::size_t>(from)];
        // Only the first such transition of a state counts, hence the test for a pass still empty.
        // One with a condition is left out, since it may not fire. This must run before the
        // transition is moved into the state below.
        if (pass.to < 0 && transition.conditions.empty() &&
            FiresAtOnce(transition, layer.states[static_cast<std::size_t>(from)])) {
            pass = {transition.to, index, transition.exitTime == 0.0f};
        }
        layer.states[static_cast<std::size_t>(from)].transitions.push_back(std::move(transition));
    }

    /// Whether a transition without a condition leaves its state within the state's first millisecond
    /// of play (MinLength), so in the first update it is in however short the update.
    [[nodiscard]] static bool FiresAtOnce(const AnimatorController::Transition& transition,
                                          const AnimatorController::State& from) {
        // An exit time is reached after exitTime * length / speed seconds. Multiplying the speed
        // over to the other side avoids a division by 0: at speed 0 the right side is 0, so only
        // an exit time of exactly 0 qualifies. With length 2, speed 4 and exit time 0.001, the
        // left side is 0.002 and the right 0.004, so it fires at once; it is reached after 0.0005
        // seconds.
        return transition.hasExitTime &&
               (transition.exitTime == 0.0f ||
                transition.exitTime * from.length < AnimationClip::MinLength * from.speed);
    }

    /// Fails when the states' passes lead from one back to itself: in each update the layer would
    /// leave the state it entered in the last one, and never play any.
    void CheckZeroTimeCycles(const AnimatorController::Layer& layer, const JsonNode& node) const {
        // OnWalk marks states of the walk in progress, Done those of earlier walks that ended
        // without a loop. Each state has at most one pass, so following passes is a simple chain,
        // and since a state is walked only while Unseen, the whole check is linear in the number
        // of states.
        enum class Mark : std::uint8_t { Unseen, OnWalk, Done };
        std::vector<Mark> marks(passes_.size(), Mark::Unseen);
        std::vector<int> walk;
        for (std::size_t start = 0; start < passes_.size(); ++start) {
            walk.clear();
            int at = static_cast<int>(start);
            while (at >= 0 && marks[static_cast<std::size_t>(at)] == Mark::Unseen) {
                marks[static_cast<std::size_t>(at)] = Mark::OnWalk;
                walk.push_back(at);
                at = passes_[static_cast<std::size_t>(at)].to;
            }
            // The walk stopped at a state without a pass, at a Done state, or at one of its own.
            // Only the last is a loop. With passes 0 to 1, 1 to 2 and 2 to 1, the walk from 0 is
            // 0, 1, 2 and stops at 1; cutting it from the first 1 on leaves the loop 1, 2 without
            // the lead-in state 0.
            if (at >= 0 && marks[static_cast<std::size_t>(at)] == Mark::OnWalk) {
                const auto first = std::find(walk.begin(), walk.end(), at);
                FailCycle(layer, node, std::vector<int>(first, walk.end()));
            }
            for (const int state : walk) {
                marks[static_cast<std::size_t>(state)] = Mark::Done;
            }
        }
    }

    [[noreturn]] void FailCycle(const AnimatorController::Layer& layer, const JsonNode& node,
                                const std::vector<int>& cycle) const {
        // A long cycle is named by its first few states.
        constexpr std::size_t Named = 4;
        const auto name = [&layer](int state) {
            return "\"" + layer.states[static_cast<std::size_t>(state)].name + "\"";
        };
        // The error is placed on the transition that leaves the loop's first state, found through
        // the list position stored in its pass. The cycle is never empty here, as it holds at
        // least the state where the walk met itself.
        const JsonNode first = node["transitions"].At(
            static_cast<std::size_t>(passes_[static_cast<std::size_t>(cycle[0])].entry));
        const bool allAtZero = std::all_of(cycle.begin(), cycle.end(), [this](int state) {
            return passes_[static_cast<std::size_t>(state)].atZero;
        });
        const std::string when =
            allAtZero ? "at exit time 0" : "at an exit time reached within a state's first millisecond";
        if (cycle.size() == 1) {
            first.Fail("state " + name(cycle[0]) + " moves to itself " + when +
                       " without a condition, so it would start over in every update");
        }
        std::string path;
        // A loop of six states A to F reads: "A" to "B" to "C" to "D", through 2 more states, and
        // back to "A".
        for (std::size_t i = 0; i < std::min(cycle.size(), Named); ++i) {
            path += (i == 0 ? "" : " to ") + name(cycle[i]);
        }
        if (cycle.size() > Named) {
            path += ", through " + std::to_string(cycle.size() - Named) + " more states";
        }
        first.Fail("transitions " + when + " without a condition lead from " + path + " and back to " +
                   name(cycle[0]) + ", so the layer would change state in every update");
    }

    [[nodiscard]] AnimatorController::Condition MakeCondition(const ConditionEntry& entry,
                                                              const JsonNode& node) const {
        AnimatorController::Condition condition;
        const auto found = parameterByName_.find(entry.parameter);
        if (found == parameterByName_.end()) {
            node["parameter"].Fail("no parameter \"" + entry.parameter + "\"");
        }
        condition.parameter = found->second;
        const ParameterType type = parameters_[static_cast<std::size_t>(condition.parameter)].type;
        if (!Applies(entry.mode, type)) {
            node["mode"].Fail("this mode cannot test the " + std::string(TypeName(type)) + " parameter \"" +
                              entry.parameter + "\"");
        }
        // The floor comparison refuses 2.5 (floor 2) and -1.5 (floor -2) and accepts -3. It is
        // skipped when no threshold was written, where the entry's default of 0 applies.
        if (type == ParameterType::Int && node.Has("threshold") &&
            entry.threshold != std::floor(entry.threshold)) {
            node["threshold"].Fail("an Int parameter is compared with a whole number");
        }
        condition.mode = entry.mode;
        condition.threshold = entry.threshold;
        return condition;
    }

    /// A state's first transition that fires at once without a condition (FiresAtOnce): it leaves the
    /// state in the first update it is in, whatever the parameters hold, unless a transition listed
    /// before it fires.
    struct Pass {
        /// The state it goes to; -1 for a state without one.
        int to = -1;
        /// Its index in the layer's transitions.
        int entry = -1;
        /// Whether its exit time is 0 itself.
        bool atZero = false;
    };

    std::vector<AnimatorController::Parameter>& parameters_;
    std::vector<AnimatorController::Layer>& layers_;
    std::unordered_map<std::int32_t, std::size_t> parameterByHash_;
    std::unordered_map<std::string, int> parameterByName_;
    std::unordered_set<std::string> layerNames_;
    /// Per state of the layer being read.
    std::vector<Pass> passes_;
    std::unordered_map<std::int32_t, int> stateByHash_;
    std::unordered_map<std::string, int> stateByName_;
};

}  // namespace

AnimatorController::~AnimatorController() = default;

// Searches in list order and gives -1 if nothing matches. The reader refuses two parameters with
// the same hash, so the first match is the only one.
int AnimatorController::FindParameter(std::int32_t hash) const noexcept {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].hash == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The layer index is used unchecked, so the caller must pass one from 0 up to the number of layers
// less one; -1 for "any layer" has to be resolved before the call. The result is a position in
// that layer's states and means nothing for another layer.
int AnimatorController::FindState(int layer, std::int32_t hash) const noexcept {
    const std::vector<State>& states = layers_[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].hash == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void AnimatorController::ReadResource(AnimatorController& controller, const ResourceFile& file) {
    // The file is read into local vectors and moved into the controller only once the whole read
    // has succeeded. A read that fails leaves the controller with the tables it had, never with
    // parameters from one file and layers from another.
    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
    ReadDataResource(file, [&](const JsonNode& root, FieldReader& reader) {
        ControllerReader(parameters, layers).Read(root, reader);
    });
    controller.parameters_ = std::move(parameters);
    controller.layers_ = std::move(layers);
}

}  // namespace Engine
