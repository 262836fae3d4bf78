#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Zelto::App {

/// What the bot does as a person would before it plays a level, through the touch screen.
enum class ScriptAction {
    /// Opens the pause popup and closes it again.
    Pause,
    /// Opens the settings, flips the sound switch and closes them.
    Sound,
    /// Opens the settings, flips the vibration switch and closes them.
    Vibration,
    /// Nothing.
    Rest,
};

/// "pause", "sound", "vibration", "rest".
[[nodiscard]] std::string_view ToString(ScriptAction action) noexcept;

/// The command line of `delivery-headless`, the game without a window: `--bot --levels N [--seed S]
/// [--skill S] [--from L] [--give-up N] [--script A,B...] [--time-limit S] [--json] [--profile]
/// [--data-dir DIR]`, or `--frame-plan`.
struct HeadlessOptions {
    /// The most levels one run plays.
    static constexpr int MaximumLevels = 100'000;
    /// The most failures of one level that --give-up allows.
    static constexpr int MaximumFailures = 1000;
    /// The longest a level may run, in seconds.
    static constexpr int LongestTimeLimit = 3600;

    /// --bot: the bot plays (the one way this program plays; required).
    bool bot = false;
    /// --levels N: how many levels are played, one after another (required, 1 or more).
    int levels = 0;
    /// --seed S: varies the bot's reaction and precision; one seed, one run.
    std::uint32_t seed = 0;
    /// --skill S: how well the bot plays, from 0 to 1 (see BotSkill); 1 plays as well as it can.
    float skill = 1.0f;
    /// --give-up N: after N failures of one level the run moves on to the next; before, it presses
    /// Try again on the failure popup.
    int giveUp = 3;
    /// --script A,B...: before the first try of each level, the next action of this list, in turn.
    std::vector<ScriptAction> script;
    /// --time-limit S: a level still running after S seconds of play is unfinished.
    int timeLimit = 240;
    /// --json: each level's line is a JSON object.
    bool json = false;
    /// --from L: the level counter of the first level played (0: the first of the list), as the level
    /// label shows it; past the list's end the game's endless order takes over. None: the level the
    /// save file names, as the game starts (the first level in a directory of the run's own).
    std::optional<int> from;
    /// --data-dir DIR: where the run keeps its save file; empty: a temporary directory of its own,
    /// removed at the end, so the player's progress is never touched.
    std::filesystem::path dataDir;
    /// --profile: time every frame's stages, steps and level systems, and print their median and
    /// maximum after the run's lines.
    bool profile = false;
    /// --frame-plan: print the frame plan and end (no play, so no --bot needed).
    bool framePlan = false;
    /// --help: print Usage() and end.
    bool help = false;

    /// Reads the arguments after the program's name, each option at most once, values after a space
    /// or '='. Throws OptionError naming the option and the value at fault.
    [[nodiscard]] static HeadlessOptions Parse(std::span<const std::string_view> arguments);
    /// The help text.
    [[nodiscard]] static std::string_view Usage() noexcept;
};

}  // namespace Zelto::App
