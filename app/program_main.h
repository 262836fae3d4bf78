#pragma once

#include "app/options.h"
#include "engine/core/log.h"

#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

namespace Zelto::App {

/// `status`, or 1 when an error was logged during the run (then said on standard error after the
/// program's name): a run that logged an error did not go as it should, whatever else it reached.
inline int StatusAfterLoggedErrors(std::string_view program, int status) {
    const int errors = Engine::Log::Count(Engine::LogLevel::Error);
    if (errors == 0) {
        return status;
    }
    std::cerr << program << ": " << errors << (errors == 1 ? " error was" : " errors were") << " logged\n";
    return 1;
}

/// The body of a program's main, shared by the programs: reads the command line into `Parsed`
/// (`Parsed::Parse`, `help`, `Parsed::Usage`), prints the help when asked, and runs `run`. Exit status:
/// 2 for a bad command line, 1 for an exception out of `run`, otherwise what `run` returns. Errors go
/// to standard error after the program's name.
template <class Parsed>
int ProgramMain(std::string_view program, int argc, char** argv, int (*run)(const Parsed& options)) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    Parsed options;
    try {
        options = Parsed::Parse(arguments);
    } catch (const OptionError& error) {
        std::cerr << program << ": " << error.what() << "\nTry '" << program << " --help'.\n";
        return 2;
    }
    if (options.help) {
        std::cout << Parsed::Usage();
        return 0;
    }
    try {
        return run(options);
    } catch (const std::exception& error) {
        std::cerr << program << ": " << error.what() << '\n';
        return 1;
    }
}

}  // namespace Zelto::App
