// The core's colour functions come before windows.h, whose macros share their names.
#include "win32/Controls.h"
#include "win32/Front.h"

#include "win32/SwatchKeys.h"

#include <commctrl.h>

#include "win32/Input.h"

#include <optional>

namespace win32 {
namespace {

// Turns key presses on the swatch windows into steps of the shared keyboard rules and carries them
// out. The constructor sets the first Tab stops and subclasses the swatches it finds. Proc then
// passes a key press to Key, which asks keys_ for the step and runs Do inside Behaviour::Run. A
// focus change goes to Focused, which keeps keys_ and the WS_TABSTOP styles in step. The subclass
// holds the object's address, so the object must stay in place until its destructor removes the
// subclass.
constexpr UINT_PTR kSubclassId = 0x534B;  // "SK"

bool Held(int key) {
    // The high bit of the state means "down" and makes the SHORT negative; the low toggle bit does
    // not count.
    return GetKeyState(key) < 0;
}

// The key of the shared rules that a WM_KEYDOWN of `key` is, with the modifiers held now.
std::optional<form::Key> KeyOf(WPARAM key) {
    return SwatchKeyOf(
        key, {.control = Held(VK_CONTROL), .shift = Held(VK_SHIFT), .alt = Held(VK_MENU)});
}

void SetTabStop(HWND w, bool stop) {
    const LONG_PTR style = GetWindowLongPtrW(w, GWL_STYLE);
    SetWindowLongPtrW(w, GWL_STYLE, stop ? style | WS_TABSTOP : style & ~WS_TABSTOP);
}

}  // namespace

SwatchKeys::SwatchKeys(std::span<const form::ControlRow> rows, Controls& controls, Front& front)
    : keys_(rows), controls_(controls), front_(front) {
    for (const auto& [group, members] : keys_.Groups()) {
        for (const form::ControlRow* member : members) {
            // A table row without a window is skipped here and gets no subclass.
            if (HWND w = controls_.Find(member->name)) {
                SetTabStop(w, member->name == keys_.TabStop(group));
                swatches_.push_back(w);
            }
        }
    }
    for (HWND w : swatches_)
        SetWindowSubclass(w, Proc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

SwatchKeys::~SwatchKeys() {
    for (HWND w : swatches_)
        RemoveWindowSubclass(w, Proc, kSubclassId);
}

LRESULT CALLBACK SwatchKeys::Proc(HWND swatch, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR data) {
    auto* self = reinterpret_cast<SwatchKeys*>(data);
    switch (message) {
        case WM_GETDLGCODE: {
            // The arrows and characters stay with the swatch; so does Enter, which the dialog
            // navigation would take as the default button.
            LRESULT code =
                DefSubclassProc(swatch, message, wParam, lParam) | DLGC_WANTARROWS | DLGC_WANTCHARS;
            // lParam is null when the query is not about one message. Claiming only Enter leaves
            // Tab to the dialog navigation.
            const auto* msg = reinterpret_cast<const MSG*>(lParam);
            if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN)
                code |= DLGC_WANTMESSAGE;
            return code;
        }
        case WM_SETFOCUS:
            self->Focused(swatch);
            break;
        case WM_KILLFOCUS:
            InvalidateRect(swatch, nullptr, FALSE);
            break;
        case WM_KEYDOWN:
            // A key without a step falls through to the default handling.
            if (const std::optional<form::Key> key = KeyOf(wParam); key && self->Key(swatch, *key))
                return 0;
            break;
        default:
            break;
    }
    return DefSubclassProc(swatch, message, wParam, lParam);
}

void SwatchKeys::Focused(HWND swatch) {
    const std::string name(controls_.NameOf(swatch));
    keys_.Focused(name);
    const std::string_view group = keys_.GroupOf(name);
    for (const form::ControlRow* member : keys_.Groups().find(group)->second) {
        // With focus moving to B in a group A, B, C, A and C lose the style and B gains it, so Tab
        // returns to B.
        if (HWND w = controls_.Find(member->name))
            SetTabStop(w, w == swatch);
    }
    InvalidateRect(swatch, nullptr, FALSE);
}

bool SwatchKeys::Key(HWND swatch, form::Key key) {
    const std::string name(controls_.NameOf(swatch));
    const form::KeyStep step = keys_.Step(name, key);
    if (step.action == form::KeyAction::None)
        return false;
    // The lambda refers to locals of this call, so Run has to finish it before returning.
    front_.Behaviour().Run([&] { Do(name, step); });
    return true;
}

void SwatchKeys::Do(const std::string& name, const form::KeyStep& step) {
    HWND swatch = controls_.Find(name);
    form::Behaviour& behaviour = front_.Behaviour();
    switch (step.action) {
        case form::KeyAction::None:
            break;
        case form::KeyAction::Focus:
            // SetFocus sends WM_SETFOCUS back to Proc before it returns, so Focused moves the Tab
            // stop and nothing more is needed here.
            if (HWND next = controls_.Find(step.focus); next && next != swatch)
                SetFocus(next);
            break;
        case form::KeyAction::Copy:
            behaviour.CopySwatch(name);
            break;
        case form::KeyAction::Paste:
            if (!form::PasteText(behaviour, name, front_.ClipboardText()))
                MessageBeep(MB_OK);
            break;
        case form::KeyAction::MakeCurrent:
            form::MakeCurrent(behaviour, name, controls_.Color(name));
            break;
        // The send returns only once the container has handled the click, so its handler still
        // runs within Behaviour::Run.
        case form::KeyAction::Press:
            // As a click on the swatch reports itself to its container.
            SendMessageW(GetParent(swatch), WM_COMMAND,
                         MAKEWPARAM(GetDlgCtrlID(swatch), STN_CLICKED),
                         reinterpret_cast<LPARAM>(swatch));
            break;
    }
}

}  // namespace win32
