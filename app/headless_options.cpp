#include "app/headless_options.h"

#include "app/command_line.h"
#include "app/options.h"

#include <limits>
#include <string>

namespace Zelto::App {

HeadlessOptions HeadlessOptions::Parse(std::span<const std::string_view> arguments) {
    static constexpr std::string_view Flags[] = {"--bot", "--help"};
    static constexpr std::string_view Valued[] = {"--levels", "--seed", "--from", "--data-dir"};
    HeadlessOptions options;
    bool levelsGiven = false;
    for (const CommandLineOption& option : SplitOptions(arguments, Flags, Valued)) {
        if (option.name == "--bot") {
            options.bot = true;
        } else if (option.name == "--help") {
            options.help = true;
        } else if (option.name == "--levels") {
            options.levels = static_cast<int>(ReadWholeNumber(option.name, option.value, 1, MaximumLevels));
            levelsGiven = true;
        } else if (option.name == "--seed") {
            options.seed = static_cast<std::uint32_t>(
                ReadWholeNumber(option.name, option.value, 0, std::numeric_limits<std::uint32_t>::max()));
        } else if (option.name == "--from") {
            options.from = static_cast<int>(ReadWholeNumber(
                option.name, option.value, 0, std::numeric_limits<std::int32_t>::max() - MaximumLevels));
        } else {
            if (option.value.empty()) {
                throw OptionError("--data-dir: expected a directory, got nothing");
            }
            options.dataDir = option.value;
        }
    }
    if (options.help) {
        return options;
    }
    if (!options.bot) {
        throw OptionError("--bot is required: the bot is the one player without a window");
    }
    if (!levelsGiven) {
        throw OptionError("--levels is required: how many levels the bot plays");
    }
    return options;
}

std::string_view HeadlessOptions::Usage() noexcept {
    return R"(Usage: delivery-headless --bot --levels N [OPTION]...
Plays the game without a window: a bot plays N levels one after another, through the
touch screen as a person would, and prints one line per level and a summary.

  --bot             the bot plays (required)
  --levels N        how many levels to play (required, 1 to 100000)
  --seed S          varies the bot's reaction and precision (default 0); the same seed
                    plays the same run
  --from L          the level counter to start at (default: the saved progress,
                    the first level without --data-dir)
  --data-dir DIR    keep the run's save file in DIR (default: a temporary directory,
                    removed at the end)
  --help            show this text

Exit status: 0 when every level was completed, 3 when one was not, 1 when an error
was logged or the run broke off, 2 for a bad command line.
)";
}

}  // namespace Zelto::App
