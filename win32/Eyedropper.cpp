/*
 * Carries events between Windows and the pick's rules in both directions. Mouse messages, keys and
 * timer steps come in through Eyedropper's methods and go on to pick_, which reaches the pointer,
 * the screen's pixels, the capture, the magnifier and the colour hooks through Device. Device
 * holds a reference to the magnifier, which must therefore outlive the Eyedropper.
 */
#include "win32/Eyedropper.h"

#include <utility>

#include "win32/Input.h"
#include "win32/Magnifier.h"
#include "win32/ScreenPixels.h"

namespace win32 {
namespace {

// Whether the primary button is down now, whichever window saw it go down.
bool PrimaryButtonHeld() {
    const int button = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    // The high bit says that the button is down now. GetAsyncKeyState reads the physical buttons,
    // hence the swap above.
    return (GetAsyncKeyState(button) & 0x8000) != 0;
}

}  // namespace

Eyedropper::Eyedropper(HWND window, Magnifier& magnifier, Hooks hooks)
    : device_(window, magnifier, std::move(hooks)) {}

Eyedropper::~Eyedropper() {
    // A pick may still be running, and its capture must not stay behind with window_.
    if (pick_.Picking())
        device_.Capture(false);
}

void Eyedropper::PressOnMagnifier(UINT message) {
    if (message == WM_LBUTTONDOWN)
        pick_.PressOnMagnifier();
}

void Eyedropper::PressKey() {
    pick_.PressKey();
}

void Eyedropper::Press() {
    pick_.Press();
}

void Eyedropper::Move(bool buttonHeld) {
    if (!pick_.Picking())
        return;
    if (const std::optional<form::PickPoint> p = device_.CursorPos()) {
        pick_.Move(*p, buttonHeld);
        // The swatch's picture is the pixel read at each move.
        pick_.FrameShown();
    }
}

void Eyedropper::Release() {
    pick_.Release();
}

bool Eyedropper::Key(WPARAM virtualKey, bool shift) {
    return pick_.Key(PickKeyOf(virtualKey), shift);
}

void Eyedropper::CaptureLost() {
    pick_.CaptureLost();
}

void Eyedropper::Tick() {
    pick_.Tick(PrimaryButtonHeld());
}

std::optional<form::PickPoint> Eyedropper::Device::CursorPos() {
    const std::optional<POINT> p = win32::CursorPos();
    if (!p)
        return std::nullopt;
    return form::PickPoint{p->x, p->y};
}

void Eyedropper::Device::SetCursorPos(form::PickPoint p) {
    ::SetCursorPos(p.x, p.y);
}

std::optional<core::TColor> Eyedropper::Device::PixelAt(form::PickPoint p) {
    return win32::PixelAt({p.x, p.y});
}

bool Eyedropper::Device::OnMagnifier(form::PickPoint p) {
    HWND control = magnifier_.Control();
    RECT area;
    // A hidden magnifier is never hit. PtInRect leaves out the right and bottom edges: with right
    // at 200, an x of 199 hits and 200 does not.
    return IsWindowVisible(control) && GetWindowRect(control, &area) &&
           PtInRect(&area, POINT{p.x, p.y});
}

void Eyedropper::Device::Capture(bool on) {
    if (on) {
        SetCapture(window_);
        // Windows sends no WM_SETCURSOR while the mouse is captured, so the cross set once here
        // stays.
        SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32515)));  // IDC_CROSS
    } else if (GetCapture() == window_) {
        // Reached only while window_ has the capture, so another window's capture is left alone.
        ReleaseCapture();
    }
}

void Eyedropper::Device::SetMagnifierActive(bool active) {
    magnifier_.SetActive(active);
}

void Eyedropper::Device::Follow(form::PickPoint, bool now) {
    // The magnifier copies the area around the pointer with its timer.
    if (now)
        magnifier_.Refresh(true);
}

std::optional<core::TColor> Eyedropper::Device::FrameColor(form::PickPoint p) {
    return PixelAt(p);
}

void Eyedropper::Device::ShowSwatch(core::TColor colour) {
    hooks_.setSwatch(colour);
}

void Eyedropper::Device::TakeColor(core::TColor colour) {
    hooks_.setColor(colour);
}

core::TColor Eyedropper::Device::CurrentColor() {
    return hooks_.currentColor ? hooks_.currentColor() : core::TColor{};
}

}  // namespace win32
