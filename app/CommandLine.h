// The program's command line, read before Qt starts: --help, --version and --convert need no
// display, a wrong option is reported in German, and Qt's own options are left to Qt.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "palette/Exchange.h"

namespace app {

struct CommandLine {
    enum class Action { Run, Help, Version, Convert, Error, ExportPalettes, ImportPalettes };
    Action action = Action::Run;
    std::string error;             // Error: the German message, without the program name
    std::string platformArgument;  // Run: the values of Qt's -platform and -display
    std::string displayArgument;
    // ExportPalettes, ImportPalettes: the file ("-": standard output or input) and its format.
    std::string paletteFile;
    palette::exchange::Format paletteFormat = palette::exchange::Format::kGpl;
};

// Reads the arguments (without the program name) in order; the first of --help, --version
// and a wrong argument decides. With --convert (or --format) among them, the rest is the
// conversion's (app/Convert.h), unless --help or --version is there too.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

std::string HelpText();

// Prints help, version or error and gives the exit status (0, 2); runs a conversion, an
// export or an import of the palettes and gives its status (1 when a palette file cannot be
// read or written); empty when the window is to open. `arguments` are those `line` was read
// from.
std::optional<int> HandleCommandLine(const std::vector<std::string>& arguments,
                                     const CommandLine& line);

}  // namespace app
