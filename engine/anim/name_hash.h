#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

/// The fixed hash by which animators address states and parameters: 32-bit FNV-1a over the name's
/// bytes, read as a signed number. It is constexpr, so generated constants can hold the hashes of
/// their names at compile time and agree with what the animator computes at run time.
[[nodiscard]] constexpr std::int32_t NameHash(std::string_view name) noexcept {
    std::uint32_t hash = 2166136261U;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619U;
    }
    return static_cast<std::int32_t>(hash);
}

}  // namespace Engine
