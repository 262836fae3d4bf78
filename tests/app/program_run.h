#pragma once

#include <filesystem>
#include <string>

namespace Zelto::App::Testing {

/// What a program run through the shell came to.
struct Outcome {
    /// The exit status; -1 when the program did not exit on its own.
    int status = -1;
    /// Standard output, and standard error joined to it unless left out.
    std::string output;
};

/// Runs `command` through the shell, standard error joined to the output (left out without
/// `withErrors`).
[[nodiscard]] Outcome RunShell(const std::string& command, bool withErrors = true);

/// `path` in single quotes, for a shell command line.
[[nodiscard]] std::string Quoted(const std::filesystem::path& path);

}  // namespace Zelto::App::Testing
