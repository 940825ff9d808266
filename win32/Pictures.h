// The pictures of the window (the area titles, the web button) as the Qt
// program draws them for screen scales 1 and 2 (data/pictures), carried as bitmaps in the
// exe. At 96 and 192 DPI they show pixel for pixel; at other DPIs the controls draw
// themselves with GDI.
#pragma once

#include <windows.h>

#include <string_view>

namespace win32 {

// Draws the picture of the control `name` into `rect` of `dc` at `dpi`; false when there is
// none for that DPI and size.
bool DrawPicture(HDC dc, std::string_view name, const RECT& rect, UINT dpi) noexcept;

// The web button drawn with GDI at `dpi` into `rect`, in the design of its picture (without
// its smoothed edges): for the DPIs that have no picture.
void DrawWebButton(HDC dc, const RECT& rect, UINT dpi);

}  // namespace win32
