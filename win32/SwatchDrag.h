// Dragging a colour from one swatch onto another inside the window.
//
// A press on a swatch that starts drags becomes a drag once the pointer leaves the system's
// drag rectangle (DragDetect); the swatch then holds the mouse (SetCapture) and the pointer
// shows the copy cursor over a control that takes drops and the no-drop cursor elsewhere. The
// release over a control that takes drops reports the drop; Escape or a lost capture ends the
// drag without one. Which controls start and take drags comes from the control table.
#pragma once

#include "core/Color.h"

#include <windows.h>

#include <functional>
#include <string_view>
#include <vector>

#include "form/Layout.h"

namespace win32 {

class Controls;

class SwatchDrag {
public:
    // target, source (their names in the table) and the colour the source showed.
    using Drop =
        std::function<void(std::string_view target, std::string_view source, core::TColor colour)>;

    SwatchDrag(std::span<const form::ControlRow> rows, const Controls& controls, Drop drop);
    ~SwatchDrag();
    SwatchDrag(const SwatchDrag&) = delete;
    SwatchDrag& operator=(const SwatchDrag&) = delete;

    bool Dragging() const { return source_ != nullptr; }
    // Ends a drag without a drop.
    void Cancel();
    // The control of the table under the screen point `p` that takes drops; null if none.
    const form::ControlRow* TargetAt(POINT p) const;

private:
    struct Swatch {
        const form::ControlRow* row;
        HWND window;
    };
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                 UINT_PTR id, DWORD_PTR self);
    bool Begin(const Swatch& source, POINT at);
    void ShowDropCursor(POINT at);
    void End(POINT at);
    HCURSOR DragCursor(UINT dpi);

    const Controls& controls_;
    Drop drop_;
    std::vector<Swatch> swatches_;  // every control with a part in dragging
    const Swatch* source_ = nullptr;
    core::TColor colour_ = core::clBlack;
    HCURSOR copy_ = nullptr;
    UINT copyDpi_ = 0;
};

}  // namespace win32
