/*
 * Splits a command line into named options and reads whole numbers strictly. SplitOptions makes
 * one pass and throws at the first argument that breaks a rule, so a caller gets either the whole
 * list or none. ReadWholeNumber turns ParseWholeNumber's empty answer into an OptionError that
 * names the option and the range.
 */
#include "app/command_line.h"

#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string>
#include <system_error>

namespace Zelto::App {
namespace {

bool Contains(std::span<const std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// The returned names and values are views into the arguments' text, which has to outlive them.
std::vector<CommandLineOption> SplitOptions(std::span<const std::string_view> arguments,
                                            std::span<const std::string_view> flags,
                                            std::span<const std::string_view> valued) {
    std::vector<CommandLineOption> options;
    std::set<std::string, std::less<>> seen;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (!argument.starts_with("--")) {
            throw OptionError("unexpected argument \"" + std::string(argument) + "\"");
        }
        // Only the first '=' splits, so --name=a=b has the value a=b; without one, equals is npos
        // and substr takes the whole argument.
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        if (!seen.insert(std::string(name)).second) {
            throw OptionError(std::string(name) + " is given twice");
        }
        if (Contains(flags, name)) {
            if (equals != std::string_view::npos) {
                throw OptionError(std::string(name) + " takes no value");
            }
            options.push_back({name, {}});
            continue;
        }
        if (!Contains(valued, name)) {
            throw OptionError("unknown option \"" + std::string(name) + "\"");
        }
        if (equals != std::string_view::npos) {
            options.push_back({name, argument.substr(equals + 1)});
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken as it stands, even when it starts with --, and ++i keeps
            // the loop from reading it as an option.
            options.push_back({name, arguments[++i]});
        } else {
            throw OptionError(std::string(name) + " needs a value");
        }
    }
    return options;
}

std::optional<long long> ParseWholeNumber(std::string_view text, long long minimum,
                                          long long maximum) noexcept {
    long long read = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
    // from_chars stops at the first character that does not fit, so 12x leaves end short of the
    // text's end and is refused; an empty text or a number too large for long long sets error.
    if (error != std::errc() || end != text.data() + text.size() || read < minimum || read > maximum) {
        return std::nullopt;
    }
    return read;
}

long long ReadWholeNumber(std::string_view option, std::string_view text, long long minimum,
                          long long maximum) {
    const std::optional<long long> read = ParseWholeNumber(text, minimum, maximum);
    if (!read) {
        throw OptionError(std::string(option) + ": expected a whole number from " + std::to_string(minimum) +
                          " to " + std::to_string(maximum) + ", got \"" + std::string(text) + "\"");
    }
    return *read;
}

}  // namespace Zelto::App
