// Connects the window's platform pieces to its behaviour: the eyedropper and its magnifier,
// dragging colours between swatches, the keys on swatches, the colour dialog, the web button
// and the pictures of the push buttons.
#pragma once

#include <windows.h>

#include <vector>

#include "form/Layout.h"

namespace win32 {

class Controls;
class Front;

// Routes the messages of `window` and of its controls made from `rows` to the pieces, whose
// results run the handlers of `front`'s behaviour; they end with the window. False when
// Windows or the memory refuses.
bool AttachPlatform(HWND window, std::span<const form::ControlRow> rows, Controls& controls,
                    Front& front);

}  // namespace win32
