// Connects the window's platform pieces to its controls: the eyedropper and its magnifier,
// dragging colours between swatches, the colour dialog, the web button and the pictures of the
// push buttons. For now their results go straight onto the swatches.
#pragma once

#include <windows.h>

#include <vector>

#include "form/Layout.h"

namespace win32 {

class Controls;

// Routes the messages of `window` and of its controls made from `rows` to the pieces; they
// end with the window. False when Windows or the memory refuses.
bool AttachPlatform(HWND window, const std::vector<form::ControlRow>& rows, Controls& controls);

}  // namespace win32
