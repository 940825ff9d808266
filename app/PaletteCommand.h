// The palette commands of the command line: the four saved pages written to a palette file,
// or a palette file's colours put into the saved pages. No display needed.
#pragma once

#include <string>

#include "palette/Exchange.h"
#include "palette/Palette.h"

namespace app {

// Writes the pages of the palettes loaded from files.load into file ("-": standard output).
// Gives the exit status: 0, or 1 with a German message on standard error.
int ExportPalettes(const std::string& file, palette::exchange::Format format,
                   const palette::SettingsFiles& files);

// Puts the colours of file ("-": standard input) into the palettes loaded from files.load,
// from the first place of page 1 on, and saves them to files.save as the window's "Speichern"
// does; says on standard output how many colours were taken and left out. Gives the exit
// status: 0, or 1 with a German message on standard error.
int ImportPalettes(const std::string& file, palette::exchange::Format format,
                   const palette::SettingsFiles& files);

}  // namespace app
