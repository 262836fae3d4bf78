#pragma once

#include "engine/anim/animation_clip.h"
#include "engine/assets/resource.h"
#include "engine/core/ref.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct ResourceAccess;
struct ResourceFile;

/// The state machine an Animator runs, loaded once from a controller file (`"animators/barrier"`, see
/// docs/scene-format.md) and shared by every animator that names it: parameters, and layers of named
/// states with their lengths, their clips and the transitions between them. Read-only once loaded; the
/// animator keeps the per-object state (current states, times, parameter values).
class AnimatorController final : public Resource {
  public:
    static constexpr std::string_view ResourceLabel = "an animator controller";

    /// The fastest a state plays: a hundred times its pace, at which a state of one second passes
    /// through more than its whole length in each frame of a sixtieth of a second. Its time then stays
    /// finite through any run.
    static constexpr float MaxSpeed = 100.0f;

    enum class ParameterType : std::uint8_t { Float, Int, Bool, Trigger };
    BOOST_DESCRIBE_NESTED_ENUM(ParameterType, Float, Int, Bool, Trigger)

    /// How a condition tests its parameter: a bool or a trigger set (If) or clear (IfNot, bools only);
    /// a number above or below the threshold (Greater, Less); an integer equal to it or not.
    enum class ConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEquals };
    BOOST_DESCRIBE_NESTED_ENUM(ConditionMode, If, IfNot, Greater, Less, Equals, NotEquals)

    struct Parameter {
        std::string name;
        /// NameHash(name).
        std::int32_t hash = 0;
        ParameterType type = ParameterType::Float;
        /// The value a fresh animator starts with (the one that fits `type`; triggers start clear).
        float defaultFloat = 0.0f;
        int defaultInt = 0;
        bool defaultBool = false;
    };

    struct Condition {
        /// Index into parameters().
        int parameter = 0;
        ConditionMode mode = ConditionMode::If;
        /// For Greater, Less, Equals and NotEquals (an integer value for Int parameters).
        float threshold = 0.0f;
    };

    /// Leaves its state for `to` in the first animator update in which every condition holds and, when
    /// it has an exit time, the state's normalized time has reached it. The triggers it tests are
    /// cleared when it fires. The state changes at once; over `duration` seconds the properties the two
    /// states' clips animate go from the outgoing state's values to the incoming one's.
    struct Transition {
        /// Index into the layer's states.
        int to = 0;
        bool hasExitTime = false;
        float exitTime = 0.0f;
        /// Seconds of the cross-fade; 0 or more, 0 for none.
        float duration = 0.0f;
        std::vector<Condition> conditions;
    };

    struct State {
        std::string name;
        /// NameHash(name).
        std::int32_t hash = 0;
        /// What the state animates; missing for a state that animates nothing.
        Ref<AnimationClip> clip;
        /// Seconds for one play-through at speed 1; within AnimationClip::MinLength and MaxLength. The
        /// clip's length when it has one.
        float length = 1.0f;
        /// Play-back rate, 0 to MaxSpeed; 0 holds the state still.
        float speed = 1.0f;
        /// A looping state counts on past 1 (the whole part of its normalized time is the number of
        /// loops played); one that does not loop stops at 1. The clip's loop when it has one.
        bool loop = false;
        /// In the order the file lists them; the first that can fire does.
        std::vector<Transition> transitions;
    };

    struct Layer {
        std::string name;
        /// Whether the animator runs the inverse-kinematics pass for this layer.
        bool ikPass = false;
        /// Index into `states`: the state a fresh animator is in.
        int entry = 0;
        std::vector<State> states;
    };

    ~AnimatorController() override;

    [[nodiscard]] const std::vector<Parameter>& parameters() const noexcept { return parameters_; }
    /// At least one layer, each with at least one state.
    [[nodiscard]] const std::vector<Layer>& layers() const noexcept { return layers_; }

    /// The index of the parameter with this hash, or -1.
    [[nodiscard]] int FindParameter(std::int32_t hash) const noexcept;
    /// The index of the state with this hash in layer `layer` (which must exist), or -1.
    [[nodiscard]] int FindState(int layer, std::int32_t hash) const noexcept;

    /// Resources calls this to read a controller file; a file that breaks a rule (an unknown state,
    /// a condition that cannot apply to its parameter, states that pass on to one another at exit
    /// time 0 without a condition, so that the layer would change state in every update...) is a
    /// SceneFileError naming the entry.
    static void ReadResource(AnimatorController& controller, const ResourceFile& file);

  private:
    friend struct ResourceAccess;
    AnimatorController() = default;

    std::vector<Parameter> parameters_;
    std::vector<Layer> layers_;
};

}  // namespace Engine
