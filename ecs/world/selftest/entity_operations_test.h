#pragma once

#include "ecs/world/selftest/test.h"

namespace Zelto::Ecs::Tests {

/// 1000 entities, one integer component each, written and read back twice.
class EntityOperationsTest final : public Test {
  public:
    struct NumberComp1 {
        int number;
    };

    bool Run() override;
    [[nodiscard]] const char* name() const override { return "EntityOperationsTest"; }
};

}  // namespace Zelto::Ecs::Tests
