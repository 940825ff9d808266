#include "win32/Eyedropper.h"

#include <utility>

#include "win32/Magnifier.h"
#include "win32/ScreenPixels.h"

namespace win32 {

Eyedropper::Eyedropper(HWND window, Magnifier& magnifier, Hooks hooks)
    : window_(window), magnifier_(magnifier), hooks_(std::move(hooks)) {}

Eyedropper::~Eyedropper() {
    if (picking_)
        Stop();
}

void Eyedropper::Press(UINT message) {
    if (message != WM_LBUTTONDOWN || picking_)
        return;
    magnifier_.SetActive(true);
    picking_ = true;
    picked_.reset();
    before_ = hooks_.currentColor ? std::optional(hooks_.currentColor()) : std::nullopt;
    SetCapture(window_);
    SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32515)));  // IDC_CROSS
}

void Eyedropper::PressKey() {
    Press(WM_LBUTTONDOWN);
    if (!picking_)
        return;
    ledByKeyboard_ = true;
    if (const std::optional<POINT> p = CursorPos())
        ReadAt(*p);
}

void Eyedropper::Move(bool buttonHeld) {
    if (!picking_)
        return;
    if (!buttonHeld && !ledByKeyboard_) {
        CaptureLost();
        return;
    }
    if (const std::optional<POINT> p = CursorPos())
        ReadAt(*p);
}

void Eyedropper::ReadAt(POINT p) {
    const std::optional<core::TColor> colour = PixelAt(p);
    // An unchanged colour is already on the swatch: no repaint while the pointer crosses a
    // plain area.
    if (!colour || colour == picked_)
        return;
    picked_ = colour;
    hooks_.setSwatch(*colour);
}

void Eyedropper::Stop() {
    magnifier_.SetActive(false);
    // Cleared first: the capture's loss that ReleaseCapture reports is not a lost pick.
    picking_ = false;
    ledByKeyboard_ = false;
    if (GetCapture() == window_)
        ReleaseCapture();
}

void Eyedropper::Release() {
    if (!picking_)
        return;
    Stop();
    // Without a successful read the swatch still shows the current colour: nothing to set.
    if (const std::optional<core::TColor> colour = std::exchange(picked_, std::nullopt))
        hooks_.setColor(*colour);
}

void Eyedropper::CaptureLost() {
    Release();
}

void Eyedropper::Cancel() {
    if (!picking_)
        return;
    Stop();
    // The swatch shows what it showed before the pick.
    if (std::exchange(picked_, std::nullopt) && before_)
        hooks_.setSwatch(*before_);
}

bool Eyedropper::Key(UINT virtualKey, bool shift) {
    if (!picking_)
        return false;
    const int step = shift ? 10 : 1;
    POINT delta = {0, 0};
    switch (virtualKey) {
        case VK_ESCAPE:
            Cancel();
            return true;
        case VK_SPACE:
        case VK_RETURN:
            // A pick led by the mouse ends with its button.
            if (ledByKeyboard_)
                Release();
            return true;
        case VK_LEFT:
            delta.x = -step;
            break;
        case VK_RIGHT:
            delta.x = step;
            break;
        case VK_UP:
            delta.y = -step;
            break;
        case VK_DOWN:
            delta.y = step;
            break;
        default:
            return true;
    }
    const std::optional<POINT> from = CursorPos();
    if (!from)
        return true;
    const POINT to = {from->x + delta.x, from->y + delta.y};
    SetCursorPos(to.x, to.y);
    // Where the pointer stops at the screen's edge.
    ReadAt(CursorPos().value_or(to));
    magnifier_.Refresh(true);
    return true;
}

}  // namespace win32
