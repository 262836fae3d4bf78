#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

/// What an animator layer is playing, as Animator::currentStateInfo reports it.
struct AnimatorStateInfo {
    /// The state's name; empty when the layer does not exist.
    std::string name;
    /// NameHash(name); 0 when the layer does not exist.
    std::int32_t nameHash = 0;
    /// Time in the state over its length: 0 at its start, 1 at its end; a looping state counts on
    /// past 1 (2.25 is a quarter into its third loop).
    float normalizedTime = 0.0f;
    /// Seconds for one play-through.
    float length = 0.0f;
    bool loop = false;

    /// Whether the state is called `stateName` (compared by name).
    [[nodiscard]] bool IsName(std::string_view stateName) const noexcept {
        return !name.empty() && name == stateName;
    }
};

}  // namespace Engine
