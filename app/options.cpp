#include "app/options.h"

#include <charconv>
#include <set>
#include <system_error>

namespace Zelto::App {
namespace {

/// The whole of `text` as a number from 1 to `maximum`; none otherwise.
bool ReadCount(std::string_view text, int maximum, int& value) {
    int read = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
    if (error != std::errc() || end != text.data() + text.size() || read < 1 || read > maximum) {
        return false;
    }
    value = read;
    return true;
}

void ReadSize(std::string_view text, Options& options) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos || !ReadCount(text.substr(0, x), Options::MaximumSide, options.width) ||
        !ReadCount(text.substr(x + 1), Options::MaximumSide, options.height)) {
        throw OptionError("--size: expected WIDTHxHEIGHT in pixels, each from 1 to " +
                          std::to_string(Options::MaximumSide) + " (like 540x960), got \"" +
                          std::string(text) + "\"");
    }
}

void ReadFrames(std::string_view text, Options& options) {
    constexpr int MaximumFrames = 100'000'000;
    if (!ReadCount(text, MaximumFrames, options.frames)) {
        throw OptionError("--frames: expected a whole number from 1 to " + std::to_string(MaximumFrames) +
                          ", got \"" + std::string(text) + "\"");
    }
}

/// A value that must not be empty.
std::string_view NonEmpty(std::string_view option, std::string_view value, std::string_view what) {
    if (value.empty()) {
        throw OptionError(std::string(option) + ": expected " + std::string(what) + ", got nothing");
    }
    return value;
}

}  // namespace

Options Options::Parse(std::span<const std::string_view> arguments) {
    Options options;
    std::set<std::string, std::less<>> seen;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (!argument.starts_with("--")) {
            throw OptionError("unexpected argument \"" + std::string(argument) + "\"");
        }
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        if (!seen.insert(std::string(name)).second) {
            throw OptionError(std::string(name) + " is given twice");
        }
        if (name == "--help") {
            if (equals != std::string_view::npos) {
                throw OptionError("--help takes no value");
            }
            options.help = true;
            continue;
        }
        if (name != "--size" && name != "--scene" && name != "--screenshot" && name != "--frames" &&
            name != "--data-dir") {
            throw OptionError("unknown option \"" + std::string(name) + "\"");
        }
        std::string_view value;
        if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            throw OptionError(std::string(name) + " needs a value");
        }
        if (name == "--size") {
            ReadSize(value, options);
        } else if (name == "--scene") {
            options.scene = NonEmpty(name, value, "a scene name");
        } else if (name == "--screenshot") {
            options.screenshot = NonEmpty(name, value, "a file name");
        } else if (name == "--frames") {
            ReadFrames(value, options);
        } else {
            options.dataDir = NonEmpty(name, value, "a directory");
        }
    }
    if (!options.screenshot.empty() && options.frames == 0) {
        options.frames = 1;
    }
    return options;
}

std::string_view Options::Usage() noexcept {
    return R"(Usage: delivery [OPTION]...
Opens the game's window and plays; the mouse acts as the finger.

  --size WxH         the window's size in pixels (default 540x960, portrait)
  --scene NAME       the scene to load, a name under assets/ without .json
                     (default scenes/tween/tween_test)
  --screenshot FILE  run at a fixed frame time of 1/60 s and write the last frame
                     (see --frames, default 1) to FILE as a PNG, then end
  --frames N         end after N frames
  --data-dir DIR     keep saved data in DIR
  --help             show this text
)";
}

}  // namespace Zelto::App
