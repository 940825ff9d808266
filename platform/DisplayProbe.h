// Whether the platform plugins Qt will try can reach their display, asked before Qt is
// started (Qt itself aborts when none can). No Qt here: this runs before QApplication.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct DisplayChoice {
    std::string platformArgument;  // value of -platform, empty when not given
    std::string displayArgument;   // value of -display (X11), empty when not given
};

// The platform plugins Qt tries, in order: -platform, else QT_QPA_PLATFORM, else by the
// session type (XDG_SESSION_TYPE), else X11; each without its ":options".
std::vector<std::string> PlatformCandidates(const DisplayChoice& choice);

// Empty when one of the candidates reaches its display or needs none; otherwise what was
// tried, in German, e.g. "X11-Anzeige „:99“" or "DISPLAY ist leer".
std::string UnreachableDisplays(const DisplayChoice& choice);

}  // namespace platform
