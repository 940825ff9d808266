// The core's colour functions come before windows.h, whose macros share their names.
#include "win32/ScreenPixels.h"

#include "win32/Magnifier.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "win32/Keys.h"

namespace win32 {
namespace {

constexpr UINT_PTR kSubclassId = 0x5A4F;  // "ZO"
constexpr UINT_PTR kTimerId = 1;
constexpr UINT kDelay = 50;         // milliseconds between copies
constexpr int kZoomLevel = 50;      // per cent of the control's half size
constexpr int kCrosshairSize = 20;  // logical pixels
constexpr int kLogicalWidth = 49;   // the control's size at 96 DPI
constexpr int kLogicalHeight = 44;

}  // namespace

Magnifier::Magnifier(HWND control, Hooks hooks) : control_(control), hooks_(std::move(hooks)) {
    // Dividing first and doubling last makes both sizes even: 49 / 2 = 24, 50 per cent of that is
    // 12, doubled 24; the height goes 22, 11, 22. The DPI plays no part.
    areaWidth_ = 2 * (kLogicalWidth / 2 * kZoomLevel / 100);
    areaHeight_ = 2 * (kLogicalHeight / 2 * kZoomLevel / 100);
    // Proc gets this pointer with each message, so the object must stay at its address until the
    // destructor removes the subclass.
    SetWindowSubclass(control_, Proc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

Magnifier::~Magnifier() {
    KillTimer(control_, kTimerId);
    RemoveWindowSubclass(control_, Proc, kSubclassId);
    if (image_)
        DeleteObject(image_);
}

int Magnifier::Scale(int pixels) const {
    return MulDiv(pixels, static_cast<int>(GetDpiForWindow(control_)), USER_DEFAULT_SCREEN_DPI);
}

void Magnifier::SetActive(bool active) {
    if (active == active_)
        return;
    active_ = active;
    if (active_) {
        // Forced, because the screen may have changed since the last copy even if the pointer is
        // where it was then.
        Refresh(true);
        SetTimer(control_, kTimerId, kDelay, nullptr);
    } else {
        KillTimer(control_, kTimerId);
    }
}

void Magnifier::Refresh(bool force) {
    const std::optional<POINT> cursor = CursorPos();
    if (!cursor)
        return;
    if (!force && copied_ && cursor->x == copiedAt_.x && cursor->y == copiedAt_.y)
        return;
    const RECT area = AreaAround(*cursor, areaWidth_, areaHeight_);
    HDC screen = GetDC(nullptr);
    if (!screen)
        return;
    // Made from the screen's DC: a new memory DC holds a monochrome bitmap, and one compatible
    // with it would lose the colours.
    HBITMAP image = CreateCompatibleBitmap(screen, areaWidth_, areaHeight_);
    bool ok = false;
    if (image) {
        HDC memory = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(memory, image);
        ok = BitBlt(memory, 0, 0, area.right - area.left, area.bottom - area.top, screen, area.left,
                    area.top, SRCCOPY) != 0;
        // The bitmap has to leave the memory DC before it can be deleted or selected into another
        // one.
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    ReleaseDC(nullptr, screen);
    // The members change only past this point, so a failed copy discards just the new bitmap.
    if (!ok) {
        if (image)
            DeleteObject(image);
        return;
    }
    if (image_)
        DeleteObject(image_);
    image_ = image;
    // Near a monitor's edge the area is shifted, so the pointer need not be at its middle; Paint
    // places the cross from this offset.
    cursor_ = {cursor->x - area.left, cursor->y - area.top};
    copiedAt_ = *cursor;
    copied_ = true;
    InvalidateRect(control_, nullptr, FALSE);
}

void Magnifier::Paint(HDC dc) const {
    RECT client;
    GetClientRect(control_, &client);
    if (!copied_ || !image_) {
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    } else {
        // Each screen pixel a block of its own colour: no smoothing between them.
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, image_);
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, areaWidth_, areaHeight_,
                   SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
        // The cross through the centre of the block of the pointer's pixel.
        const int x = MulDiv(2 * cursor_.x + 1, client.right, 2 * areaWidth_);
        const int y = MulDiv(2 * cursor_.y + 1, client.bottom, 2 * areaHeight_);
        const int half = Scale(kCrosshairSize) / 2;
        const int line = std::max(1, Scale(1));
        HBRUSH ink = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        // Adding the full width after taking off half keeps an odd width exact: a line of 3 runs
        // from y - 1 to y + 2.
        const RECT across = {x - half, y - line / 2, x + half, y - line / 2 + line};
        const RECT down = {x - line / 2, y - half, x - line / 2 + line, y + half};
        FillRect(dc, &across, ink);
        FillRect(dc, &down, ink);
    }
    if (GetFocus() == control_) {
        RECT focus = client;
        InflateRect(&focus, -1, -1);
        DrawFocusRect(dc, &focus);
    }
}

LRESULT CALLBACK Magnifier::Proc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR data) {
    auto* self = reinterpret_cast<Magnifier*>(data);
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(control, &ps);
            self->Paint(dc);
            EndPaint(control, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_TIMER:
            if (wParam != kTimerId)
                break;
            self->Refresh();
            // The hook runs on every step, even when the pointer stood still and nothing was
            // copied.
            if (self->hooks_.tick)
                self->hooks_.tick();
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            if (self->hooks_.press)
                self->hooks_.press(message);
            return 0;
        case WM_GETDLGCODE:
            // Enter and Space start a pick here instead of pressing a default button.
            if (AsksForEnterOrSpace(lParam))
                return DLGC_WANTMESSAGE;
            break;
        case WM_KEYDOWN:
            // GetKeyState is negative while a key is down; with a modifier held the key goes on to
            // the default handling.
            if ((wParam == VK_RETURN || wParam == VK_SPACE) && GetKeyState(VK_SHIFT) >= 0 &&
                GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0) {
                if (self->hooks_.keyDown)
                    self->hooks_.keyDown();
                return 0;
            }
            break;
        case WM_SETCURSOR:
            SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32515)));  // IDC_CROSS
            return TRUE;
        // Paint draws the focus rectangle from GetFocus, so a change of focus needs a repaint; the
        // message still goes on to the control.
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            InvalidateRect(control, nullptr, FALSE);
            break;
        default:
            break;
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

}  // namespace win32
