/*
 * Reads the back buffer of the current OpenGL context into memory and encodes such a picture as a
 * PNG. Capture turns OpenGL's bottom-up rows into top-down ones and makes each pixel opaque.
 * WritePng finishes the encoding in memory before it hands the bytes on, so a failed encoding
 * leaves the target file untouched.
 */
#include "engine/gl/screenshot.h"

#include "engine/core/files.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>

namespace Engine {

Screenshot Screenshot::Capture(int width, int height) {
    Screenshot shot{width, height, {}};
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height));
    // The back buffer holds the frame drawn but not yet presented; its content is undefined after
    // a swap, so a capture has to come before it.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    shot.rgba.resize(bottomUp.size());
    // With a height of 3, rows 0, 1 and 2 of the result come from rows 2, 1 and 0 as read.
    for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row) {
        std::copy_n(bottomUp.begin() +
                        static_cast<std::ptrdiff_t>((static_cast<std::size_t>(height) - 1 - row) * rowBytes),
                    rowBytes, shot.rgba.begin() + static_cast<std::ptrdiff_t>(row * rowBytes));
    }
    // What blending left in the alpha channel is no part of what the window shows.
    for (std::size_t i = 3; i < shot.rgba.size(); i += 4) {
        shot.rgba[i] = 255;
    }
    return shot;
}

void Screenshot::WritePng(const std::filesystem::path& file) const {
    // The size check also keeps the encoder from reading past the end of rgba.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        throw std::runtime_error("screenshot: no picture to write to " + file.string());
    }
    std::vector<std::uint8_t> png;
    const auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* begin = static_cast<const std::uint8_t*>(data);
        bytes->insert(bytes->end(), begin, begin + size);
    };
    if (stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4) == 0) {
        throw std::runtime_error("screenshot: could not encode " + file.string() + " as PNG");
    }
    Files::WriteAllBytesOrStream(file, png);
}

}  // namespace Engine
