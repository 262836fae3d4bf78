#pragma once

#include <cstdint>

/// A three-valued flag.
enum class ZelTrilean : std::int32_t {
    True = 1,
    False = -1,
    None = 0,
};
