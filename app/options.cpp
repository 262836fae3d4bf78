/*
 * Turns the desktop program's arguments into an Options value, or throws an OptionError that says
 * what was expected. Parse lets SplitOptions pair names with values, hands each value to a small
 * reader that checks it, and settles the rules between options only after the loop, so their order
 * on the command line does not matter. Usage holds the help text, written out by hand beside the
 * parser.
 */
#include "app/options.h"

#include "app/command_line.h"

#include <optional>

namespace Zelto::App {
namespace {

/// The whole of `text` as a number from 1 to `maximum` into `value`; false otherwise.
bool ReadCount(std::string_view text, int maximum, int& value) {
    // The upper limit is an int, so the cast below cannot overflow. On failure `value` keeps what
    // it held.
    const std::optional<long long> read = ParseWholeNumber(text, 1, maximum);
    if (read) {
        value = static_cast<int>(*read);
    }
    return read.has_value();
}

void ReadSize(std::string_view text, Options& options) {
    const std::size_t x = text.find('x');
    // The test for npos has to come first: npos + 1 wraps to 0, and the whole text would then be
    // read as the height. "540x960" splits into 540 and 960, while "540x960x2" leaves "960x2" for
    // the height, which is no whole number.
    if (x == std::string_view::npos || !ReadCount(text.substr(0, x), Options::MaximumSide, options.width) ||
        !ReadCount(text.substr(x + 1), Options::MaximumSide, options.height)) {
        throw OptionError("--size: expected WIDTHxHEIGHT in pixels, each from 1 to " +
                          std::to_string(Options::MaximumSide) + " (like 540x960), got \"" +
                          std::string(text) + "\"");
    }
}

Options::Quality ReadQuality(std::string_view text) {
    // The match is exact and case counts, so "Low" is refused.
    if (text == "auto") {
        return Options::Quality::Auto;
    }
    if (text == "low") {
        return Options::Quality::Low;
    }
    if (text == "high") {
        return Options::Quality::High;
    }
    throw OptionError("--quality: expected auto, low or high, got \"" + std::string(text) + "\"");
}

/// A value that must not be empty.
std::string_view NonEmpty(std::string_view option, std::string_view value, std::string_view what) {
    // An empty value for --scene gives "--scene: expected a scene name, got nothing".
    if (value.empty()) {
        throw OptionError(std::string(option) + ": expected " + std::string(what) + ", got nothing");
    }
    return value;
}

}  // namespace

Options Options::Parse(std::span<const std::string_view> arguments) {
    // An option's list decides whether it takes a value. A new name needs an entry in one of the
    // two lists and a branch in the loop below.
    static constexpr std::string_view Flags[] = {"--help", "--debug-draw", "--no-vsync", "--low-quality",
                                                 "--fps"};
    static constexpr std::string_view Valued[] = {"--size",     "--scene",  "--screenshot", "--frames",
                                                  "--data-dir", "--assets", "--quality"};
    Options options;
    // Kept apart from options.quality so that the check after the loop can tell which of the two
    // options was given.
    bool lowQuality = false;
    bool qualityGiven = false;
    for (const CommandLineOption& option : SplitOptions(arguments, Flags, Valued)) {
        const std::string_view name = option.name;
        const std::string_view value = option.value;
        if (name == "--help") {
            // Parsing goes on after --help, so a bad value elsewhere, such as --quality x, still
            // throws.
            options.help = true;
        } else if (name == "--debug-draw") {
            options.debugDraw = true;
        } else if (name == "--no-vsync") {
            options.noVsync = true;
        } else if (name == "--low-quality") {
            lowQuality = true;
        } else if (name == "--quality") {
            options.quality = ReadQuality(value);
            qualityGiven = true;
        } else if (name == "--fps") {
            options.fps = true;
        } else if (name == "--size") {
            ReadSize(value, options);
            // Records that the size was asked for, even if it equals the default; the program
            // names --size in its error only then.
            options.sizeGiven = true;
        } else if (name == "--scene") {
            options.scene = NonEmpty(name, value, "a scene name");
        } else if (name == "--screenshot") {
            options.screenshot = NonEmpty(name, value, "a file name");
        } else if (name == "--frames") {
            // Far below the largest 32-bit int, so the cast keeps the number whole.
            constexpr int MaximumFrames = 100'000'000;
            options.frames = static_cast<int>(ReadWholeNumber(name, value, 1, MaximumFrames));
        } else if (name == "--assets") {
            options.assetsDir = NonEmpty(name, value, "a directory");
        } else {
            // The last branch takes whatever name is left, which is --data-dir. An option listed
            // above without a branch of its own would have its value stored here as the directory.
            options.dataDir = NonEmpty(name, value, "a directory");
        }
    }
    // Giving both is refused even when they agree, as in --low-quality --quality low.
    if (lowQuality && qualityGiven) {
        throw OptionError("--low-quality is --quality low: give one of them");
    }
    if (lowQuality) {
        options.quality = Quality::Low;
    }
    // --frames accepts nothing below 1, so 0 here means it was not given. With --screenshot alone
    // the run ends after 1 frame; with --frames 30 added it stays at 30.
    if (!options.screenshot.empty() && options.frames == 0) {
        options.frames = 1;
    }
    return options;
}

std::string_view Options::Usage() noexcept {
    // The view points at a string literal, so it stays valid for the whole run. The defaults named
    // in the text are not taken from the code and have to be changed along with it.
    return R"(Usage: delivery [OPTION]...
Opens the game's window and plays; the mouse acts as the finger. Escape or the
window's close button ends it. Without a display, run it under a virtual one:
xvfb-run -s '-screen 0 1080x1920x24' scripts/play

  --size WxH         the window's size in pixels (default 540x960, portrait, made
                     smaller to fit a smaller display); it must fit the display
  --scene NAME       the scene to load, a name under assets/ without .json
                     (default scenes/boot: the game from the stored level)
  --screenshot FILE  run at a fixed frame time of 1/60 s and write the last frame
                     (see --frames, default 1) to FILE as a PNG, then end
  --frames N         end after N frames
  --data-dir DIR     keep saved data in DIR
  --assets DIR       read scenes and assets from DIR, which must hold the boot scene
                     scenes/boot.json (default: the project's assets/)
  --debug-draw       show debug lines and gizmos
  --no-vsync         draw frames as fast as they go, without waiting for the display
  --quality Q        how finely to draw: auto (the default) fits it to the machine,
                     low without shadows and smoothed edges where OpenGL draws in
                     software (as Mesa's llvmpipe does), high with them elsewhere,
                     then steps down (shadows, smoothed edges, resolution) while
                     frames stay clearly slower than the display, taking back a
                     step that does not make them faster; low or high stay as asked
  --low-quality      the same as --quality low
  --fps              print frames per second and the frame time's median and 99th
                     percentile once a second
  --help             show this text
)";
}

}  // namespace Zelto::App
