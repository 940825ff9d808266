// The program's command line, read before Qt starts: --help and --version need no display,
// a wrong option is reported in German, and Qt's own options are left to Qt.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    std::string error;             // Error: the German message, without the program name
    std::string platformArgument;  // Run: the values of Qt's -platform and -display
    std::string displayArgument;
};

// Reads the arguments (without the program name) in order; the first of --help, --version
// and a wrong argument decides.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

std::string HelpText();

// Prints help, version or error and gives the exit status (0, 2); empty when the window is
// to open.
std::optional<int> HandleCommandLine(const CommandLine& line);

}  // namespace app
