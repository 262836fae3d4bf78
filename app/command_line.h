#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Zelto::App {

/// One option of a command line as given: `--name value`, `--name=value`, or a flag alone.
struct CommandLineOption {
    std::string_view name;
    std::string_view value;
};

/// The reading the programs' command lines share: every argument is an option ("--name"), each at
/// most once; `flags` take no value, `valued` take the next argument or what follows '='. Throws
/// OptionError for anything else, naming the argument at fault.
[[nodiscard]] std::vector<CommandLineOption> SplitOptions(std::span<const std::string_view> arguments,
                                                          std::span<const std::string_view> flags,
                                                          std::span<const std::string_view> valued);

/// The whole of `text` as a number from `minimum` to `maximum`; none otherwise.
[[nodiscard]] std::optional<long long> ParseWholeNumber(std::string_view text, long long minimum,
                                                        long long maximum) noexcept;
/// The whole of `text` as a number from `minimum` to `maximum`; OptionError naming `option` otherwise.
[[nodiscard]] long long ReadWholeNumber(std::string_view option, std::string_view text, long long minimum,
                                        long long maximum);

}  // namespace Zelto::App
