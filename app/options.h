#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Zelto::App {

/// A command line the program cannot run with; the message says what is wrong.
class OptionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The desktop program's command line.
struct Options {
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;
    /// The largest window side accepted, in pixels.
    static constexpr int MaximumSide = 16384;
    /// The scene shown when none is named: the game's boot scene, which loads the stored level.
    static constexpr std::string_view DefaultScene = "scenes/boot";

    /// --quality: how finely the window draws.
    enum class Quality : std::uint8_t {
        /// Fitted to the machine: low where the OpenGL renderer draws on the CPU, high elsewhere, and
        /// stepped down while frames stay clearly slower than the display (see RenderQuality).
        Auto,
        /// No shadows and no smoothed edges.
        Low,
        /// Shadows and smoothed edges.
        High,
    };

    /// The window's size in pixels.
    int width = DefaultWidth;
    int height = DefaultHeight;
    /// Whether --size was given: a size asked for must fit the display, the default one shrinks to it.
    bool sizeGiven = false;
    /// A logical name under the assets root.
    std::string scene{DefaultScene};
    /// Empty: none. Otherwise frames run at a fixed frame time and frame `frames` is written here as
    /// a PNG, then the program ends.
    std::filesystem::path screenshot;
    /// The number of frames to run before the program ends; 0: until the window is closed. 1 when a
    /// screenshot is asked for without it.
    int frames = 0;
    /// Empty: the default data directory (Files::PersistentDataPath).
    std::filesystem::path dataDir;
    /// Empty: the project's assets directory. Otherwise scenes and assets are read from here.
    std::filesystem::path assetsDir;
    /// --debug-draw: the window shows debug lines and the gizmo pass (always gathered into the frame).
    bool debugDraw = false;
    /// --no-vsync: frames follow each other as fast as they are drawn.
    bool noVsync = false;
    /// --quality auto|low|high; --low-quality is --quality low.
    Quality quality = Quality::Auto;
    /// --fps: once a second, print frames per second and the median and 99th percentile frame time.
    bool fps = false;
    /// --help: print Usage() and end.
    bool help = false;

    /// Reads the arguments after the program's name: --size WxH, --scene NAME, --screenshot FILE,
    /// --frames N, --data-dir DIR, --assets DIR, --quality auto|low|high, the flags --debug-draw,
    /// --no-vsync, --low-quality (not with --quality), --fps and --help, each at most once, values
    /// after a space or '='.
    /// Throws OptionError naming the option and the value at fault.
    [[nodiscard]] static Options Parse(std::span<const std::string_view> arguments);
    /// The help text.
    [[nodiscard]] static std::string_view Usage() noexcept;
};

}  // namespace Zelto::App
