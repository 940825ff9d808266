// Windows' own dialogs and shell for the window: the standard colour dialog and the web link.
#pragma once

#include "core/Color.h"
#include "form/Surface.h"

#include <windows.h>

#include <optional>
#include <string>

namespace win32 {

// The standard colour dialog with its custom-colour part open, preset to `preset` (a system
// colour as it shows); its sixteen custom colours stay for the rest of the run. The colour
// chosen, or empty when the user cancels.
std::optional<core::TColor> AskColor(HWND owner, core::TColor preset);

// The common item dialog to open or save a file, as `dialog` describes it; empty when the
// user cancels.
std::optional<form::FileChoice> AskFile(HWND owner, const form::FileDialog& dialog);

// Sets the accessible description of `control` for screen readers; empty: none.
void SetAccessibleDescription(HWND control, const std::string& description);

// Asks the shell to open core::kWebSiteAddress in the user's browser. When that fails one
// line on standard error says so, and the result is false.
bool OpenWebSite();

}  // namespace win32
