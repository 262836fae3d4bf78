#pragma once

#include "ecs/world/selftest/test.h"

namespace Zelto::Ecs::Tests {

/// Bit sets compared across word boundaries: one random pair that must be equal, and six fixed pairs.
class BitMaskTest final : public Test {
  public:
    bool Run() override;
    [[nodiscard]] const char* name() const override { return "BitMaskTest"; }
};

}  // namespace Zelto::Ecs::Tests
