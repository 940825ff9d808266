// The pictures of the push buttons (copy, copy and close, the colour dialog, save), drawn
// with GDI for the DPI in a 16 x 16 design, the same design as the Qt program's icons.
#pragma once

// The core's colour functions come before windows.h, whose macros share their names.
#include "form/Layout.h"

#include <windows.h>

namespace win32 {

// Gives `button` its picture at `dpi`, beside its text or centred where it has none; a
// picture it had before goes.
void SetButtonPicture(HWND button, form::Picture picture, UINT dpi);

// Takes the picture off `button` (before it goes).
void RemoveButtonPicture(HWND button);

}  // namespace win32
