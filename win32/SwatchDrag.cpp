/*
 * Lets the user drag a colour from one swatch to another by subclassing the windows that may start
 * a drag. A press goes to Begin, which waits until it is clear that the mouse is dragging, then
 * remembers source and colour and captures the mouse. Moves then only change the cursor, and the
 * release goes to End, which calls the drop callback if a swatch that takes drops lies under the
 * pointer. source_ is the state of it all: non-null exactly while a drag runs, and cleared before
 * the capture is given up.
 */
#include "win32/SwatchDrag.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "win32/Controls.h"

namespace win32 {
namespace {

constexpr UINT_PTR kSubclassId = 0x4452;  // "DR"

// The casts keep the sign, which matters under capture: with the client area starting at 200, a
// pointer at -5 is at 195 on the screen.
POINT ScreenPoint(HWND window, LPARAM lParam) {
    POINT p = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ClientToScreen(window, &p);
    return p;
}

}  // namespace

SwatchDrag::SwatchDrag(std::span<const form::ControlRow> rows, const Controls& controls, Drop drop)
    : controls_(controls), drop_(std::move(drop)) {
    for (const form::ControlRow& row : rows) {
        if (row.drag == form::Drag::None)
            continue;
        // Keeps a pointer to the row, so the rows must outlive this object. The vector must not
        // grow later either, as source_ points into it.
        if (HWND window = controls.Find(row.name))
            swatches_.push_back({&row, window});
    }
    // A separate loop, so that no window has been given `this` yet if collecting the swatches
    // throws.
    for (const Swatch& swatch : swatches_) {
        if (form::StartsDrags(swatch.row->drag))
            SetWindowSubclass(swatch.window, Proc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    }
}

SwatchDrag::~SwatchDrag() {
    Cancel();
    for (const Swatch& swatch : swatches_) {
        if (form::StartsDrags(swatch.row->drag))
            RemoveWindowSubclass(swatch.window, Proc, kSubclassId);
    }
    if (copy_)
        DestroyCursor(copy_);
}

const form::ControlRow* SwatchDrag::TargetAt(POINT p) const {
    HWND under = WindowFromPoint(p);
    const auto it = std::find_if(swatches_.begin(), swatches_.end(),
                                 [under](const Swatch& s) { return s.window == under; });
    // The source is not excluded here: if it also takes drops, it counts as a target.
    if (it == swatches_.end() || !form::TakesDrops(it->row->drag))
        return nullptr;
    return it->row;
}

bool SwatchDrag::Begin(const Swatch& source, POINT at) {
    // DragDetect follows the mouse until it leaves the drag rectangle (a drag) or the
    // button comes up first (a click, which does nothing here).
    if (!DragDetect(source.window, at))
        return false;
    source_ = &source;
    // Taken at the start, so the drop delivers this colour even if the source changes meanwhile.
    colour_ = controls_.Color(source.row->name);
    // From here on moves and the release reach the source window even when the pointer is outside
    // it.
    SetCapture(source.window);
    POINT now = at;
    // The pointer has moved on during DragDetect, so `at` is out of date; it serves only if the
    // position cannot be read.
    GetCursorPos(&now);
    ShowDropCursor(now);
    return true;
}

void SwatchDrag::ShowDropCursor(POINT at) {
    if (TargetAt(at)) {
        SetCursor(DragCursor(GetDpiForWindow(source_->window)));
    } else {
        SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32648)));  // IDC_NO
    }
}

void SwatchDrag::End(POINT at) {
    // Cleared first because ReleaseCapture sends WM_CAPTURECHANGED at once, and because the
    // callback should find no drag running.
    const Swatch* source = std::exchange(source_, nullptr);
    ReleaseCapture();
    SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));  // IDC_ARROW
    if (const form::ControlRow* target = TargetAt(at))
        drop_(target->name, source->row->name, colour_);
}

void SwatchDrag::Cancel() {
    // Does nothing without a drag, so it can be called at any time and leaves a capture held by
    // others alone.
    if (!std::exchange(source_, nullptr))
        return;
    ReleaseCapture();
    SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));  // IDC_ARROW
}

// The arrow with a small box holding a plus, drawn at the cursor size of the DPI: Windows
// has a no-drop cursor but no copy cursor of its own.
HCURSOR SwatchDrag::DragCursor(UINT dpi) {
    if (copy_ && copyDpi_ == dpi)
        return copy_;
    if (copy_)
        DestroyCursor(copy_);
    const int size = GetSystemMetricsForDpi(SM_CXCURSOR, dpi);
    // The shape is designed on a 32 x 32 grid: at a cursor size of 48, at(17) is 25.5, rounded to
    // 26.
    const auto at = [size](int design) { return MulDiv(design, size, 32); };
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP colour = CreateCompatibleBitmap(screen, size, size);
    HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
    ReleaseDC(nullptr, screen);

    const POINT arrow[] = {{at(0), at(0)},   {at(0), at(17)}, {at(4), at(13)}, {at(7), at(20)},
                           {at(10), at(19)}, {at(7), at(12)}, {at(12), at(12)}};
    const RECT box = {at(13), at(17), at(24), at(28)};
    const int line = std::max(1, at(1));
    const int middleX = (box.left + box.right) / 2;
    const int middleY = (box.top + box.bottom) / 2;
    // At size 32 the line is 1 and the box runs from 13 to 24, so this bar covers x 15 to 21,
    // centred on 18 with equal room on both sides.
    const RECT across = {box.left + 2 * line, middleY - line / 2, box.right - 2 * line,
                         middleY - line / 2 + line};
    const RECT down = {middleX - line / 2, box.top + 2 * line, middleX - line / 2 + line,
                       box.bottom - 2 * line};
    const RECT all = {0, 0, size, size};
    // The mask: black where the cursor shows, white where the screen shows through.
    HGDIOBJ old = SelectObject(dc, mask);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    Polygon(dc, arrow, static_cast<int>(std::size(arrow)));
    Rectangle(dc, box.left, box.top, box.right, box.bottom);
    // The picture: white inside a black outline, a black plus; black where the mask is white.
    SelectObject(dc, colour);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Only the brush changes; the black pen is still selected from the mask and draws the outline.
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    Polygon(dc, arrow, static_cast<int>(std::size(arrow)));
    Rectangle(dc, box.left, box.top, box.right, box.bottom);
    FillRect(dc, &across, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    FillRect(dc, &down, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SelectObject(dc, old);
    DeleteDC(dc);

    ICONINFO info = {};
    // FALSE makes it a cursor, whose hot spot counts. It stays at 0, 0 from the initialisation,
    // the tip of the arrow.
    info.fIcon = FALSE;
    info.hbmMask = mask;
    info.hbmColor = colour;
    copy_ = CreateIconIndirect(&info);
    copyDpi_ = dpi;
    // CreateIconIndirect copies both bitmaps, so these are no longer needed.
    DeleteObject(mask);
    DeleteObject(colour);
    return copy_ ? copy_ : LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
}

LRESULT CALLBACK SwatchDrag::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR data) {
    auto* self = reinterpret_cast<SwatchDrag*>(data);
    // Tells the window that started the drag from the other swatches, which share this procedure.
    const bool mine = self->source_ && self->source_->window == window;
    switch (message) {
        case WM_LBUTTONDOWN: {
            if (self->source_)
                break;
            const auto it = std::find_if(self->swatches_.begin(), self->swatches_.end(),
                                         [window](const Swatch& s) { return s.window == window; });
            if (it != self->swatches_.end() && self->Begin(*it, ScreenPoint(window, lParam)))
                return 0;
            break;
        }
        case WM_MOUSEMOVE:
            if (!mine)
                break;
            self->ShowDropCursor(ScreenPoint(window, lParam));
            return 0;
        case WM_LBUTTONUP:
            if (!mine)
                break;
            self->End(ScreenPoint(window, lParam));
            return 0;
        case WM_SETCURSOR:
            if (!mine)
                break;
            return TRUE;
        // The capture is already gone, so clearing source_ is enough and ReleaseCapture is not
        // called.
        case WM_CAPTURECHANGED:
            // Taken away (another window, a dialog, the system): no drop.
            if (mine && reinterpret_cast<HWND>(lParam) != window)
                self->source_ = nullptr;
            break;
        default:
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace win32
