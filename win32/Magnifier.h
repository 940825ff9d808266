// The magnifier JvZoom1: the screen around the pointer, stretched over the control without
// smoothing, with a cross on the pointer's pixel.
//
// While active, a 50 ms timer copies the screen area around the pointer whenever the pointer
// has moved; the timer runs only while active. The area is half the control's logical size
// in screen pixels (24 x 22 for 49 x 44), moved to stay on the pointer's monitor. Inactive,
// the magnifier keeps showing its last image once it has been active, else only the face
// colour. It paints itself and passes presses and the keys that start a pick to its owner.
#pragma once

#include <windows.h>

#include <functional>

namespace win32 {

class Magnifier {
public:
    struct Hooks {
        // A mouse button went down on the magnifier (WM_LBUTTONDOWN, WM_RBUTTONDOWN, ...).
        std::function<void(UINT message)> press;
        // Space or Enter on the focused magnifier.
        std::function<void()> keyDown;
        // A step of the timer, after its copy.
        std::function<void()> tick;
    };

    // Takes over the painting and the input of the control.
    Magnifier(HWND control, Hooks hooks);
    ~Magnifier();
    Magnifier(const Magnifier&) = delete;
    Magnifier& operator=(const Magnifier&) = delete;

    HWND Control() const { return control_; }
    bool Active() const { return active_; }
    // Activating copies the area at once and starts the timer; deactivating stops it.
    void SetActive(bool active);
    // One timer step: copies the area if the pointer moved since the last copy (always with
    // force). A failed copy keeps the previous image.
    void Refresh(bool force = false);

private:
    static LRESULT CALLBACK Proc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                 UINT_PTR id, DWORD_PTR self);
    void Paint(HDC dc) const;
    int Scale(int pixels) const;

    HWND control_;
    Hooks hooks_;
    bool active_ = false;
    HBITMAP image_ = nullptr;  // the last area, areaWidth_ x areaHeight_
    int areaWidth_ = 0;
    int areaHeight_ = 0;
    POINT cursor_ = {};  // the pointer's pixel inside the area
    POINT copiedAt_ = {};
    bool copied_ = false;  // an image was copied: it shows from now on
};

}  // namespace win32
