/*
 * Builds a SystemMaker as a compile-time constant and checks the name, the steps and the fresh
 * instances it gives for a class in a nested namespace.
 */
#include "game/system_maker.h"

#include "ecs/world/system.h"
#include "integration/system_steps.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace ZeltoGame {
namespace {

namespace Nested {
class LateSystem final : public Zelto::Ecs::System {
  public:
    void LateUpdate() override {}
};
}  // namespace Nested

// Made while compiling, as the features' makers are.
constinit const SystemMaker LateSystemMaker = SystemMaker::Of<Nested::LateSystem>();

TEST(SystemMaker, KnowsItsClassByNameAndStepsAndMakesANewOneEachTime) {
    EXPECT_EQ(LateSystemMaker.name(), "LateSystem");
    // LateSystem overrides LateUpdate alone, so lateUpdate is the one step set.
    EXPECT_EQ(LateSystemMaker.steps(), Zelto::ZeltoEcsIntegration::SystemSteps{.lateUpdate = true});

    // Both instances stay alive until the comparison, so a reused address can't confuse it.
    const auto first = LateSystemMaker.Make();
    const auto second = LateSystemMaker.Make();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(typeid(*first), typeid(Nested::LateSystem));
    EXPECT_NE(first.get(), second.get());
}

}  // namespace
}  // namespace ZeltoGame
