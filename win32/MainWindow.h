// The main window on the Win32 API: a fixed client area of 476 x 422 pixels at 96 DPI,
// scaled with the DPI of the monitor it is on; system menu, minimise and close; the controls
// of the window's control table.
#pragma once

#include <windows.h>

namespace win32 {

// Registers the window class and creates the main window centred on the primary monitor's
// work area, not yet shown. Null when Windows refuses.
HWND CreateMainWindow(HINSTANCE instance);

// Call after each message the loop of `window` handled: the marks of the keyboard focus
// follow it.
void AfterMessage(HWND window);
// Call before the loop of `window` handles `message`: Shift+F1 or F1 shows the focused
// control's hint, Escape puts it away. True when the message is done with.
bool BeforeMessage(HWND window, const MSG& message);

}  // namespace win32
