// tintalo --convert: colour texts into one notation, without a window and without a display.
// Shared by the Linux program and tintalo.exe; standard C++ and the colour core only.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace app {

// Whether the arguments (without the program name) ask for a conversion: --convert or
// --format among them.
bool IsConvertCommand(const std::vector<std::string>& arguments);

// Runs the conversion: --convert, --format NAME (or --format=NAME), "--" and the texts, else
// each line of `in`. One line on `out` a text (empty for a text that is not a colour, whose
// reason goes to `err`). Gives 0, 1 when a text was not a colour, 2 for wrong arguments.
int RunConvertCommand(const std::vector<std::string>& arguments, std::FILE* in, std::FILE* out,
                      std::FILE* err);

}  // namespace app
