#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine::detail {

/// A decoded picture: 8-bit RGBA, rows top to bottom.
struct PngPixels {
    int width = 0;
    int height = 0;
    /// width * height * 4 bytes.
    std::vector<std::uint8_t> rgba;
};

/// The picture of the PNG file `bytes`, at most `maximumSide` pixels on a side. Throws TextureError
/// "<label>: <what is wrong>" for anything else: no PNG signature, a bad header, more image data
/// than its pixels need (a picture bomb, refused before any of it is inflated), a checksum that does
/// not match, a file cut short (up to the last byte of its end chunk), damaged image data. Memory
/// taken is bounded by the declared size, which is checked before its pixels are allocated.
[[nodiscard]] PngPixels DecodePng(std::span<const std::uint8_t> bytes, const std::string& label,
                                  int maximumSide);

}  // namespace Engine::detail
