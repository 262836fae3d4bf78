#pragma once

#include "integration/components/raw_input_comp.h"

#include <cstdint>
#include <vector>

namespace Zelto::ZeltoEcsIntegration::Systems {

/// One recorded frame: how many fixed steps ran in it, the two frame-clock values and the pointer
/// snapshot as the frame step left it. 28 bytes.
struct Frame {
    std::int32_t nFixedUpdate;
    /// DTime::fixedDeltaTime at the end of the frame, seconds.
    float fixedDeltaTime;
    /// DTime::deltaTime of the frame, seconds.
    float deltaTime;
    Zelto::Components::RawInputComp rawInput;
};
static_assert(sizeof(Zelto::Components::RawInputComp) == 16,
              "the pointer snapshot is four flags and a position");
static_assert(sizeof(Frame) == 28, "a recorded frame is 28 bytes");

/// A recording of a live level: the random seed it ran with and its frames in order.
class Replay {
  public:
    std::int32_t randomSeed = 0;
    std::vector<Frame> frames;
};

}  // namespace Zelto::ZeltoEcsIntegration::Systems
