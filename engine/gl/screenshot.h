#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Engine {

/// A picture of the screen: 8-bit RGBA, rows top to bottom.
struct Screenshot {
    int width = 0;
    int height = 0;
    /// width * height * 4 bytes.
    std::vector<std::uint8_t> rgba;

    /// What the current OpenGL context's back buffer holds now, `width` x `height` pixels from the
    /// bottom left, made opaque.
    [[nodiscard]] static Screenshot Capture(int width, int height);

    /// Writes the picture as a PNG file, replacing one there (atomically), or through a FIFO or a
    /// character device as a stream (/dev/stdout into a pipe): Files::WriteAllBytesOrStream. Throws
    /// FileError naming the file when it cannot be written (what stands there is no file, a FIFO that
    /// no program reads), std::runtime_error when the picture is empty.
    void WritePng(const std::filesystem::path& file) const;
};

}  // namespace Engine
