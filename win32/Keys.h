// Key handling shared by the controls that act on Enter and Space themselves.
#pragma once

#include <windows.h>

namespace win32 {

// Whether the WM_GETDLGCODE asking with `lParam` is about Enter or Space going down: a control
// that acts on them answers DLGC_WANTMESSAGE, so that no default button takes them.
inline bool AsksForEnterOrSpace(LPARAM lParam) {
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    return msg && msg->message == WM_KEYDOWN &&
           (msg->wParam == VK_RETURN || msg->wParam == VK_SPACE);
}

}  // namespace win32
