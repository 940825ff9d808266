// What the Win32 front end makes of its input, as pure functions: the virtual keys as the keys
// of the shared rules, and the scroll bars' requests as positions.
#pragma once

// The core's colour functions come before windows.h, whose macros share their names.
#include "form/Keyboard.h"
#include "form/Pick.h"

#include <windows.h>

#include <optional>

namespace win32 {

struct Modifiers {
    bool control = false;
    bool shift = false;
    bool alt = false;
};

// The key of the swatches' rules that a WM_KEYDOWN of `key` is with `held`; empty for a key
// they leave alone.
std::optional<form::Key> SwatchKeyOf(WPARAM key, Modifiers held);

// The key of a pick that a WM_KEYDOWN of `key` is.
form::PickKey PickKeyOf(WPARAM key);

// A scroll bar as GetScrollInfo gives it.
struct ScrollBarState {
    int position = 0;
    int minimum = 0;
    int maximum = 0;
    int track = 0;  // the thumb's position while it is dragged
};

// The position that the scroll request `request` (SB_LINELEFT, SB_PAGERIGHT, SB_THUMBTRACK,
// ...) asks of `bar`, whose page step is `largeStep`; empty for a request that moves nothing.
// The result is not clamped: setting the position clamps it.
std::optional<int> ScrollTarget(int request, ScrollBarState bar, int largeStep);

}  // namespace win32
