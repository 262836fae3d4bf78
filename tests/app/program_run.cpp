/*
 * Runs a shell command through a pipe and collects its output and exit status, and quotes paths
 * for such commands.
 */
#include "tests/app/program_run.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace Zelto::App::Testing {

Outcome RunShell(const std::string& command, bool withErrors) {
    Outcome outcome;
    FILE* pipe = ::popen((command + (withErrors ? " 2>&1" : " 2>/dev/null")).c_str(), "r");
    if (pipe == nullptr) {
        return outcome;
    }
    std::array<char, 4096> buffer{};
    std::size_t read = 0;
    // Reads to the end of the output before pclose waits for the shell; a program with much to say
    // would otherwise block on a full pipe.
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        outcome.output.append(buffer.data(), read);
    }
    const int status = ::pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

std::string Quoted(const std::filesystem::path& path) {
    // Built by appending, which GCC 12's optimiser does not misread as an overlapping copy.
    std::string quoted = "'";
    quoted += path.string();
    quoted += '\'';
    return quoted;
}

}  // namespace Zelto::App::Testing
