/*
 * Reads the headless program's command line into HeadlessOptions and holds its help text. Parse
 * lets SplitOptions separate names from values, converts each value with a reader that checks its
 * range, and only then asks for the required options. Bad input is reported by throwing
 * OptionError with the option's name in the message. Script actions are matched against the words
 * ToString gives, so reading and printing share one spelling.
 */
#include "app/headless_options.h"

#include "app/command_line.h"
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Zelto::App {
namespace {

// ReadScript knows only the actions listed here, so a new one needs an entry here as well as a
// case in ToString.
constexpr ScriptAction Actions[] = {ScriptAction::Pause, ScriptAction::Sound, ScriptAction::Vibration,
                                    ScriptAction::Rest};

float ReadSkill(std::string_view option, std::string_view text) {
    float value = 0.0f;
    const char* const end = text.data() + text.size();
    // The fixed format takes no exponent: for "1e-1" reading stops at the "e", short of the end,
    // and the text is refused, as is "0.5x".
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    // from_chars also accepts "nan" and "inf". A NaN would slip through both range comparisons,
    // since each is false for it, so the finite check is needed.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value) || value < 0.0f ||
        value > 1.0f) {
        throw OptionError(std::string(option) + ": expected a number from 0 to 1, got \"" +
                          std::string(text) + "\"");
    }
    return value;
}

// Cuts the text at its commas and looks up each piece. For "pause,rest" the first turn finds the
// comma at 5, takes "pause" and leaves "rest"; the second finds no comma, takes "rest" and returns
// both in that order. An action may be repeated.
std::vector<ScriptAction> ReadScript(std::string_view option, std::string_view text) {
    std::vector<ScriptAction> script;
    std::string_view rest = text;
    while (true) {
        const std::size_t comma = rest.find(',');
        // Without a comma the count is npos, and substr then takes all that is left.
        const std::string_view name = rest.substr(0, comma);
        bool known = false;
        for (const ScriptAction action : Actions) {
            if (name == ToString(action)) {
                script.push_back(action);
                known = true;
            }
        }
        // An empty piece matches no action, so an empty text, "pause," and "pause,,rest" are all
        // refused.
        if (!known) {
            throw OptionError(
                std::string(option) +
                ": expected actions pause, sound, vibration or rest separated by commas, got \"" +
                std::string(name) + "\" in \"" + std::string(text) + "\"");
        }
        if (comma == std::string_view::npos) {
            return script;
        }
        rest.remove_prefix(comma + 1);
    }
}

}  // namespace

std::string_view ToString(ScriptAction action) noexcept {
    switch (action) {
        case ScriptAction::Pause:
            return "pause";
        case ScriptAction::Sound:
            return "sound";
        case ScriptAction::Vibration:
            return "vibration";
        case ScriptAction::Rest:
            // Leaves the switch for the return below, which also gives every path a result.
            break;
    }
    return "rest";
}

HeadlessOptions HeadlessOptions::Parse(std::span<const std::string_view> arguments) {
    // SplitOptions gets the names in two lists, those that stand alone and those that take a
    // value. A new option needs its name here and a branch in the loop below.
    static constexpr std::string_view Flags[] = {"--bot", "--help", "--json", "--profile", "--frame-plan"};
    static constexpr std::string_view Valued[] = {"--levels",  "--seed",       "--skill",  "--from",
                                                  "--give-up", "--time-limit", "--script", "--data-dir"};
    HeadlessOptions options;
    bool levelsGiven = false;
    for (const CommandLineOption& option : SplitOptions(arguments, Flags, Valued)) {
        if (option.name == "--bot") {
            options.bot = true;
        } else if (option.name == "--help") {
            options.help = true;
        } else if (option.name == "--json") {
            options.json = true;
        } else if (option.name == "--profile") {
            options.profile = true;
        } else if (option.name == "--frame-plan") {
            options.framePlan = true;
        } else if (option.name == "--levels") {
            options.levels = static_cast<int>(ReadWholeNumber(option.name, option.value, 1, MaximumLevels));
            // Remembered apart from the number, so that the check below does not depend on the
            // default of levels.
            levelsGiven = true;
        } else if (option.name == "--seed") {
            // The upper bound is the largest 32-bit unsigned value, so the cast loses nothing.
            options.seed = static_cast<std::uint32_t>(
                ReadWholeNumber(option.name, option.value, 0, std::numeric_limits<std::uint32_t>::max()));
        } else if (option.name == "--skill") {
            options.skill = ReadSkill(option.name, option.value);
        } else if (option.name == "--from") {
            // Leaves room for the longest run above the starting level, so that the start plus the
            // levels played still fits in 32 bits. With the 100000 levels the help text names, the
            // highest start is 2147383647.
            options.from = static_cast<int>(ReadWholeNumber(
                option.name, option.value, 0, std::numeric_limits<std::int32_t>::max() - MaximumLevels));
        } else if (option.name == "--give-up") {
            options.giveUp = static_cast<int>(ReadWholeNumber(option.name, option.value, 1, MaximumFailures));
        } else if (option.name == "--time-limit") {
            options.timeLimit =
                static_cast<int>(ReadWholeNumber(option.name, option.value, 1, LongestTimeLimit));
        } else if (option.name == "--script") {
            options.script = ReadScript(option.name, option.value);
        } else {
            // Only --data-dir is left of the listed names; one added to the lists without its own
            // branch would end up here as a directory.
            if (option.value.empty()) {
                // An empty dataDir is how the run knows to make a temporary directory, so an empty
                // value given on purpose must not pass for that.
                throw OptionError("--data-dir: expected a directory, got nothing");
            }
            options.dataDir = option.value;
        }
    }
    // These two play nothing and so need neither --bot nor --levels. They are looked at after the
    // loop, so a bad value elsewhere on the line is still refused.
    if (options.help || options.framePlan) {
        return options;
    }
    // With both required options missing, the message is about --bot.
    if (!options.bot) {
        throw OptionError("--bot is required: the bot is the one player without a window");
    }
    if (!levelsGiven) {
        throw OptionError("--levels is required: how many levels the bot plays");
    }
    return options;
}

std::string_view HeadlessOptions::Usage() noexcept {
    // The limits and defaults are written out by hand in this text, so a change to the constants
    // or to the options' defaults has to be repeated here.
    return R"(Usage: delivery-headless --bot --levels N [OPTION]...
   or: delivery-headless --frame-plan
Plays the game without a window: a bot plays N levels one after another, through the
touch screen as a person would, and prints one line per level and a summary.

  --bot             the bot plays (required)
  --levels N        how many levels to play (required, 1 to 100000)
  --seed S          varies the bot's reaction and precision (default 0); the same seed
                    and skill play the same run on every machine
  --skill S         how well the bot plays, from 0 to 1 (default 1: it hits whatever
                    it can reach); lower, it reacts later, aims wider and overlooks
                    targets, so it misses, loses vehicles, forgets barrier buttons
                    and crashes
  --from L          the level counter to start at (default: the saved progress,
                    the first level without --data-dir)
  --give-up N       after a failed level the bot presses Try again on the failure
                    popup; after N failures of one level it moves on (default 3)
  --script A,B...   before the first try of each level the bot does the next action
                    of the list, in turn, through the touch screen: pause (opens and
                    closes the pause popup), sound or vibration (flips that switch in
                    the settings popup), rest (nothing)
  --time-limit S    a level still running after S seconds of play is unfinished
                    (default 240, 1 to 3600)
  --json            print each level's line as one JSON object: level, scene, result
                    ("completed", "failed" or "unfinished", after the retries), hits,
                    misses, swapsUp, swapsDown, failures, retries, progress, vehicle,
                    frames, script; the summary follows them, in words
  --profile         time every frame's stages, their steps and the level's systems,
                    and print, after the run's lines, the median and the maximum
                    milliseconds per frame of each (play stays the same)
  --data-dir DIR    keep the run's save file in DIR (default: a temporary directory,
                    removed at the end)
  --frame-plan      print the plan of one frame and end: the level's schedule, the
                    stages in run order with their steps, and each level system in
                    the stages whose step it has
  --help            show this text

Each level's line gives its result after the retries, the hits and misses of all its
tries, the progress and the vehicle (0 the first) at the end of its last try, the
vehicle swaps, the failed tries and the Try again presses, and the frames played.

Exit status: 0 when every level was completed, 3 when one failed (after the retries)
or was unfinished, 1 when an error was logged or the run broke off, 2 for a bad
command line.
)";
}

}  // namespace Zelto::App
