// What screen readers see of the drawn controls that have keys of their own (the swatches of
// the focus groups, the magnifier): the standard accessible object of their window, as a push
// button whose value is the swatch's HTML code, whose description tells the hint and the keys
// and whose default action is what Enter does on it.
#pragma once

// The core's colour functions come before windows.h, whose macros share their names.
#include "win32/Controls.h"

#include <windows.h>

namespace win32 {

// Answers WM_GETOBJECT for those controls among `rows` from now on; `controls` outlives them.
void AnnotateDrawnControls(std::span<const form::ControlRow> rows, const Controls& controls);

}  // namespace win32
