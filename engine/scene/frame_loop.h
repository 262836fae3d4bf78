#pragma once

// The frame loop lives in the runtime (engine/runtime/frame_loop.h). This forwarding header stays only
// for code that still includes it from here (the ECS self-test's test); it belongs to no target and
// goes once that include moves.
#include "engine/runtime/frame_loop.h"
