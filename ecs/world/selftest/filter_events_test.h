#pragma once

#include "ecs/world/selftest/test.h"

namespace Zelto::Ecs::Tests {

/// Does nothing and reports success.
class FilterEventsTest final : public Test {
  public:
    bool Run() override { return true; }
    [[nodiscard]] const char* name() const override { return "FilterEventsTest"; }
};

}  // namespace Zelto::Ecs::Tests
