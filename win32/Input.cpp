/*
 * Turns virtual keys and scroll requests into the values the shared rules work with, using nothing
 * but the arguments, so the caller reads the modifiers and the scroll bar beforehand.
 */
#include "win32/Input.h"

namespace win32 {

std::optional<form::Key> SwatchKeyOf(WPARAM key, Modifiers held) {
    if (held.alt)
        return std::nullopt;
    if (held.control && !held.shift && (key == 'C' || key == VK_INSERT))
        return form::Key::Copy;
    // Insert pastes with Shift and copies with Control; with both held it matches neither test and
    // is dropped below.
    if ((held.control && !held.shift && key == 'V') ||
        (held.shift && !held.control && key == VK_INSERT))
        return form::Key::Paste;
    // The shortcuts have to be tested before this, which leaves bare keys only: Shift+Left or
    // Control+Home comes back empty.
    if (held.control || held.shift)
        return std::nullopt;
    switch (key) {
        case VK_LEFT:
            return form::Key::Left;
        case VK_RIGHT:
            return form::Key::Right;
        case VK_UP:
            return form::Key::Up;
        case VK_DOWN:
            return form::Key::Down;
        case VK_HOME:
            return form::Key::Home;
        case VK_END:
            return form::Key::End;
        case VK_RETURN:
            return form::Key::Enter;
        case VK_SPACE:
            return form::Key::Space;
        default:
            return std::nullopt;
    }
}

form::PickKey PickKeyOf(WPARAM key) {
    switch (key) {
        case VK_ESCAPE:
            return form::PickKey::Escape;
        case VK_SPACE:
        case VK_RETURN:
            return form::PickKey::Take;
        case VK_LEFT:
            return form::PickKey::Left;
        case VK_RIGHT:
            return form::PickKey::Right;
        case VK_UP:
            return form::PickKey::Up;
        case VK_DOWN:
            return form::PickKey::Down;
        // A pick is told of unknown keys too, so there is no empty result here.
        default:
            return form::PickKey::Other;
    }
}

std::optional<int> ScrollTarget(int request, ScrollBarState bar, int largeStep) {
    switch (request) {
        case SB_LINELEFT:
            return bar.position - 1;
        case SB_LINERIGHT:
            return bar.position + 1;
        case SB_PAGELEFT:
            return bar.position - largeStep;
        case SB_PAGERIGHT:
            return bar.position + largeStep;
        // During a drag the position keeps its last set value, so both requests read the track
        // value: position 10 with the thumb at 40 gives 40.
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            return bar.track;
        case SB_LEFT:
            return bar.minimum;
        case SB_RIGHT:
            return bar.maximum;
        default:
            return std::nullopt;
    }
}

}  // namespace win32
