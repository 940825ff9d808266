// The core's colour functions come before windows.h, whose macros share their names.
#include "win32/Controls.h"
#include "win32/Front.h"

#include "win32/Platform.h"

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "win32/ButtonPictures.h"
#include "win32/Eyedropper.h"
#include "win32/Keys.h"
#include "win32/Magnifier.h"
#include "win32/Shell.h"
#include "win32/SwatchDrag.h"
#include "win32/SwatchKeys.h"
#include "win32/TextDrop.h"

namespace win32 {
namespace {

constexpr UINT_PTR kSubclassId = 0x504C;  // "PL"
// The control whose colour the eyedropper changes while it follows the pointer.
constexpr char kCurrent[] = "AnzeigeFarbe";

// Owns the pieces and passes messages to them. It is created by AttachPlatform and deletes itself
// in WM_DESTROY. Messages arrive on three paths: the subclass of the main window, the subclass of
// the web button, and a keyboard hook for the thread that sees keys before the controls do. The
// pieces report back through the lambdas set up in the constructor, which hold `this`, so the
// object must not move; copying is therefore ruled out.
class Platform {
public:
    Platform(HWND window, std::span<const form::ControlRow> rows, Controls& controls, Front& front);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR self);
    static LRESULT CALLBACK WebButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR id, DWORD_PTR self);
    static LRESULT CALLBACK KeyHook(int code, WPARAM wParam, LPARAM lParam);
    // Runs a handler of the behaviour for a piece; a failure is shown in the error box.
    void Run(const std::function<void()>& handler) noexcept { front_.Behaviour().Run(handler); }
    void ShowButtonPictures(UINT dpi) const;

    HWND window_;
    std::span<const form::ControlRow> rows_;
    Controls& controls_;
    Front& front_;
    HWND webButton_;
    // Declared before the eyedropper, which holds on to it: members are destroyed in reverse
    // order, so the eyedropper goes first.
    std::unique_ptr<Magnifier> magnifier_;
    std::unique_ptr<Eyedropper> eyedropper_;
    std::unique_ptr<SwatchDrag> drag_;
    std::unique_ptr<SwatchKeys> swatchKeys_;
    // Not owned through a smart pointer: the destructor ends it with Revoke.
    TextDrop* textDrop_ = nullptr;  // null when OLE refused it
    HHOOK keys_ = nullptr;
    // The push buttons with their pictures, kept so that the pictures can be set again for a new
    // DPI and removed at the end.
    std::vector<std::pair<HWND, form::Picture>> buttons_;

    // The keyboard hook has no data of its own: the one window's platform.
    static Platform* hooked_;
};

Platform* Platform::hooked_ = nullptr;

Platform::Platform(HWND window, std::span<const form::ControlRow> rows, Controls& controls,
                   Front& front)
    : window_(window),
      rows_(rows),
      controls_(controls),
      front_(front),
      webButton_(controls.Find("WebButton")) {
    // These hooks name eyedropper_, which is still null here. They read the member only when
    // called, so the magnifier must not call them before the next statement has finished.
    magnifier_ = std::make_unique<Magnifier>(
        controls.Find("JvZoom1"),
        Magnifier::Hooks{.press = [this](UINT message) { eyedropper_->PressOnMagnifier(message); },
                         .keyDown = [this] { eyedropper_->PressKey(); },
                         .tick = [this] { eyedropper_->Tick(); }});
    // The swatch follows the pointer; the colour taken becomes the current colour.
    eyedropper_ = std::make_unique<Eyedropper>(
        window, *magnifier_,
        Eyedropper::Hooks{
            .setSwatch = [this](core::TColor c) { controls_.SetColor(kCurrent, c); },
            .setColor =
                [this](core::TColor c) { Run([&] { front_.Behaviour().setColorFromOutside(c); }); },
            .currentColor = [this] { return front_.Behaviour().currentColor(); },
        });
    // The behaviour is asked with DragOver first, and only its consent leads to DragDrop. Both run
    // inside Run, so a failure in either is shown and does not escape into the window procedure.
    drag_ = std::make_unique<SwatchDrag>(
        rows, controls,
        [this](std::string_view target, std::string_view source, core::TColor colour) {
            Run([&] {
                form::Behaviour& behaviour = front_.Behaviour();
                if (behaviour.DragOver(target, source))
                    behaviour.DragDrop(target, source, colour);
            });
        });
    swatchKeys_ = std::make_unique<SwatchKeys>(rows, controls, front);
    textDrop_ = TextDrop::Register(window, controls, front.Behaviour());
    front_.SetHooks(
        {.chooseColor = [this](core::TColor preset) { return AskColor(window_, preset); },
         .openWebSite = OpenWebSite,
         .chooseFile =
             [this](const form::FileDialog& dialog) { return AskFile(window_, dialog); }});
    for (const form::ControlRow& row : rows) {
        // Rows of other kinds, and buttons for which Find gives null, are left out, so buttons_
        // holds no null window.
        if (HWND button = row.kind == form::Kind::Button ? controls.Find(row.name) : nullptr)
            buttons_.emplace_back(button, row.picture);
    }
    // Nothing from here on throws: the window calls on this object from now on.
    SetWindowSubclass(window_, WindowProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    if (webButton_)
        SetWindowSubclass(webButton_, WebButtonProc, kSubclassId,
                          reinterpret_cast<DWORD_PTR>(this));
    ShowButtonPictures(GetDpiForWindow(window));
    // Set before the hook is installed, because KeyHook can reach the object only through this
    // pointer.
    hooked_ = this;
    // No module handle is needed, as the procedure lies in this process and the hook covers only
    // this thread.
    keys_ = SetWindowsHookExW(WH_KEYBOARD, KeyHook, nullptr, GetCurrentThreadId());
}

// Cuts the ways in from outside first, the text drop, the hook and the subclasses, and only then
// lets the members be destroyed, so no message can reach a piece that is already gone.
Platform::~Platform() {
    if (textDrop_)
        textDrop_->Revoke();
    if (keys_)
        UnhookWindowsHookEx(keys_);
    hooked_ = nullptr;
    for (const auto& [button, picture] : buttons_)
        RemoveButtonPicture(button);
    if (webButton_)
        RemoveWindowSubclass(webButton_, WebButtonProc, kSubclassId);
    RemoveWindowSubclass(window_, WindowProc, kSubclassId);
}

void Platform::ShowButtonPictures(UINT dpi) const {
    for (const auto& [button, picture] : buttons_)
        SetButtonPicture(button, picture, dpi);
}

// Messages that a piece has not used up go on to DefSubclassProc, so the window's own handling
// still runs.
LRESULT CALLBACK Platform::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<Platform*>(data);
    Eyedropper& eyedropper = *self->eyedropper_;
    switch (message) {
        case WM_MOUSEMOVE:
            eyedropper.Move((wParam & MK_LBUTTON) != 0);
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            // During a pick the press belongs to the eyedropper and the window does not see it;
            // otherwise it is an ordinary click.
            if (eyedropper.Picking()) {
                eyedropper.Press();
                return 0;
            }
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            eyedropper.Release();
            break;
        case WM_SETCURSOR:
            // TRUE ends the cursor handling here; the default would put the class cursor back over
            // the one of the pick.
            if (eyedropper.Picking())
                return TRUE;
            break;
        case WM_CAPTURECHANGED:
            // lParam is the window that gains the capture. When that is this window again, nothing
            // is lost.
            if (reinterpret_cast<HWND>(lParam) != window)
                eyedropper.CaptureLost();
            break;
        case WM_ACTIVATE:
            // Only the low word tells the activation state; the high word says whether the window
            // is minimised. Losing activation ends a pick and a drag alike.
            if (LOWORD(wParam) == WA_INACTIVE) {
                eyedropper.CaptureLost();
                self->drag_->Cancel();
            }
            break;
        case WM_DPICHANGED: {
            // The rest of the window adapts to the new DPI first; the pictures follow for the DPI
            // in wParam, whose two words are equal.
            const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
            self->ShowButtonPictures(HIWORD(wParam));
            return result;
        }
        case WM_DESTROY: {
            // The pieces go before the controls they use.
            const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
            // Windows sends WM_DESTROY to the parent before its children, so the child windows
            // still exist while the destructor detaches from them. Neither `self` nor `eyedropper`
            // may be used after this.
            delete self;
            return result;
        }
        default:
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK Platform::WebButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<Platform*>(data);
    switch (message) {
        case WM_LBUTTONUP: {
            // A click: released over the button.
            RECT client;
            GetClientRect(button, &client);
            // The coordinates are signed: a release 5 pixels left of the button arrives as 0xFFFB
            // and must read as -5.
            const POINT p = {static_cast<short>(LOWORD(lParam)),
                             static_cast<short>(HIWORD(lParam))};
            if (PtInRect(&client, p))
                self->Run([self] { self->front_.Behaviour().WebButtonClick(); });
            break;
        }
        case WM_SETCURSOR:
            SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32649)));  // IDC_HAND
            return TRUE;
        case WM_GETDLGCODE:
            // DLGC_WANTMESSAGE keeps the dialog keyboard handling from using the key itself, so
            // that it arrives below as WM_KEYDOWN.
            if (AsksForEnterOrSpace(lParam))
                return DLGC_WANTMESSAGE;
            break;
        case WM_KEYDOWN:
            if (wParam == VK_RETURN || wParam == VK_SPACE) {
                self->Run([self] { self->front_.Behaviour().WebButtonClick(); });
                return 0;
            }
            break;
        default:
            break;
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

// During a pick or a drag the keys belong to it; no control sees them. Without either, every
// key goes on to the controls.
LRESULT CALLBACK Platform::KeyHook(int code, WPARAM wParam, LPARAM lParam) {
    Platform* self = hooked_;
    // A negative code must be passed on untouched, by the rules of Windows hooks.
    if (code < 0 || !self || !(self->eyedropper_->Picking() || self->drag_->Dragging()))
        return CallNextHookEx(nullptr, code, wParam, lParam);
    // Bit 31 of lParam is set when the key is released.
    const bool down = (lParam & 0x80000000) == 0;
    // A message that is only peeked at comes with HC_NOREMOVE and again with HC_ACTION when it is
    // taken; acting on HC_ACTION alone handles each press once.
    if (code == HC_ACTION && down) {
        if (self->eyedropper_->Picking()) {
            self->eyedropper_->Key(wParam, GetKeyState(VK_SHIFT) < 0);
        } else if (wParam == VK_ESCAPE) {
            self->drag_->Cancel();
        }
    }
    // Nonzero discards the message. Releases are swallowed as well as presses.
    return 1;
}

}  // namespace

bool AttachPlatform(HWND window, std::span<const form::ControlRow> rows, Controls& controls,
                    Front& front) {
    // The magnifier is built on this control, so without it nothing is created.
    if (!controls.Find("JvZoom1"))
        return false;
    try {
        new Platform(window, rows, controls, front);  // deletes itself with the window
    } catch (...) {
        return false;  // no memory for the pieces
    }
    return true;
}

}  // namespace win32
