// The screen's pixels for the eyedropper and the magnifier, in physical pixels (the process is
// aware of each monitor's DPI, so GetCursorPos and the screen DC speak the same pixels).
#pragma once

#include "core/Color.h"

#include <windows.h>

#include <optional>

namespace win32 {

// The pointer's hot spot on the screen; empty when Windows does not say.
std::optional<POINT> CursorPos();

// The colour of the screen pixel at `p`; empty when it cannot be read (off every monitor).
std::optional<core::TColor> PixelAt(POINT p);

// The rectangle of `width` x `height` screen pixels around `centre` (centre at half the size),
// moved as little as needed to lie on the monitor that holds `centre`.
RECT AreaAround(POINT centre, int width, int height);

}  // namespace win32
