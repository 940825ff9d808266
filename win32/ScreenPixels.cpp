/*
 * Reads the pointer position and single pixels from the screen and places a rectangle on a
 * monitor, turning failed reads into empty results.
 */
#include "win32/ScreenPixels.h"

#include <algorithm>

namespace win32 {

std::optional<POINT> CursorPos() {
    POINT p;
    if (!GetCursorPos(&p))
        return std::nullopt;
    return p;
}

std::optional<core::TColor> PixelAt(POINT p) {
    HDC screen = GetDC(nullptr);
    if (!screen)
        return std::nullopt;
    const COLORREF colour = GetPixel(screen, p.x, p.y);
    ReleaseDC(nullptr, screen);
    if (colour == CLR_INVALID)
        return std::nullopt;
    // A COLORREF is laid out as a colour value: 0x00BBGGRR.
    return static_cast<core::TColor>(colour & 0xFFFFFF);
}

RECT AreaAround(POINT centre, int width, int height) {
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint(centre, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& bounds = monitor.rcMonitor;
    // Shrinking to the monitor first keeps the lower bound of each clamp below the upper one,
    // which std::clamp requires.
    width = std::min<int>(width, bounds.right - bounds.left);
    height = std::min<int>(height, bounds.bottom - bounds.top);
    // On a monitor starting at 0, centre 10 and width 100 give -40, moved to 0.
    const int left = std::clamp<int>(centre.x - width / 2, bounds.left, bounds.right - width);
    const int top = std::clamp<int>(centre.y - height / 2, bounds.top, bounds.bottom - height);
    return {left, top, left + width, top + height};
}

}  // namespace win32
