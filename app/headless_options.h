#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace Zelto::App {

/// The command line of `delivery-headless`, the game without a window: `--bot --levels N [--seed S]
/// [--from L] [--data-dir DIR]`.
struct HeadlessOptions {
    /// The most levels one run plays.
    static constexpr int MaximumLevels = 100'000;

    /// --bot: the bot plays (the one way this program plays; required).
    bool bot = false;
    /// --levels N: how many levels are played, one after another (required, 1 or more).
    int levels = 0;
    /// --seed S: varies the bot's reaction and precision; one seed, one run.
    std::uint32_t seed = 0;
    /// --from L: the level counter of the first level played (0: the first of the list), as the level
    /// label shows it; past the list's end the game's endless order takes over. None: the level the
    /// save file names, as the game starts (the first level in a directory of the run's own).
    std::optional<int> from;
    /// --data-dir DIR: where the run keeps its save file; empty: a temporary directory of its own,
    /// removed at the end, so the player's progress is never touched.
    std::filesystem::path dataDir;
    /// --help: print Usage() and end.
    bool help = false;

    /// Reads the arguments after the program's name, each option at most once, values after a space
    /// or '='. Throws OptionError naming the option and the value at fault.
    [[nodiscard]] static HeadlessOptions Parse(std::span<const std::string_view> arguments);
    /// The help text.
    [[nodiscard]] static std::string_view Usage() noexcept;
};

}  // namespace Zelto::App
