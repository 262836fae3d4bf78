#pragma once

#include "ecs/world/selftest/test.h"

#include <memory>
#include <vector>

namespace Zelto::Ecs::Tests {

/// Adds, removes and re-adds a component holding a list. Not in the runner's list.
class CustomResetTest final : public Test {
  public:
    /// Carries hook-shaped static operations but declares no hook interface, so its pool zero-fills
    /// it; none of the three is ever called.
    struct Comp1 {
        std::shared_ptr<std::vector<int>> numbers;

        /// Empties `c.numbers`, which must exist.
        static void CustomReset(Comp1& c) { c.numbers->clear(); }
        static void CustomAssignment(Comp1& /*c*/, const Comp1& /*value*/) {}
        static Comp1 CustomCreate() { return Comp1{std::make_shared<std::vector<int>>()}; }
    };

    bool Run() override;
    [[nodiscard]] const char* name() const override { return "CustomResetTest"; }
};

}  // namespace Zelto::Ecs::Tests
