#pragma once

#include "engine/scene/behaviour.h"

#include <concepts>
#include <cstddef>
#include <limits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Engine {

/// Which of a few behaviour types a behaviour is (a type derived from one counts), numbered in the
/// order named: each C++ type met is matched once, later behaviours of it are told by a look-up, so a
/// frame that sorts many behaviours by kind pays no cast for each.
///
///   const auto kinds = BehaviourKinds::Of<Rigidbody, Collider>();
///   switch (kinds.KindOf(behaviour)) { case 0: ... static_cast<Rigidbody&>(behaviour) ... }
class BehaviourKinds {
  public:
    /// What KindOf gives for a behaviour of none of the types.
    static constexpr std::size_t None = std::numeric_limits<std::size_t>::max();

    template <std::derived_from<Behaviour>... T>
    [[nodiscard]] static BehaviourKinds Of() {
        BehaviourKinds kinds;
        (kinds.matchers_.push_back(
             [](const Behaviour& behaviour) { return dynamic_cast<const T*>(&behaviour) != nullptr; }),
         ...);
        return kinds;
    }

    /// The place of the first type `behaviour` is among those named; None for none.
    [[nodiscard]] std::size_t KindOf(const Behaviour& behaviour) const;
    /// True when no type was named.
    [[nodiscard]] bool empty() const noexcept { return matchers_.empty(); }

  private:
    std::vector<bool (*)(const Behaviour&)> matchers_;
    /// KindOf by C++ type, filled as types are met.
    mutable std::unordered_map<const std::type_info*, std::size_t> kinds_;
};

}  // namespace Engine
