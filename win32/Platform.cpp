// The core's colour functions come before windows.h, whose macros share their names.
#include "win32/Controls.h"

#include "win32/Platform.h"

#include <commctrl.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Version.h"
#include "win32/ButtonPictures.h"
#include "win32/Eyedropper.h"
#include "win32/Magnifier.h"
#include "win32/Shell.h"
#include "win32/SwatchDrag.h"
#include "win32/Text.h"

namespace win32 {
namespace {

constexpr UINT_PTR kSubclassId = 0x504C;  // "PL"
constexpr char kCurrent[] = "AnzeigeFarbe";

class Platform {
public:
    Platform(HWND window, const std::vector<form::ControlRow>& rows, Controls& controls);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR self);
    static LRESULT CALLBACK WebButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR id, DWORD_PTR self);
    static LRESULT CALLBACK KeyHook(int code, WPARAM wParam, LPARAM lParam);
    // Runs a result of a piece on the window. A failure stops it there and, once the message
    // being handled is done, shows its message in the error box; the piece goes on as usual.
    void Guard(const std::function<void()>& result) noexcept;
    void ShowFailure();
    void Dropped(const std::string& target, core::TColor colour);
    void ChooseFromDialog();
    void ShowButtonPictures(UINT dpi) const;

    HWND window_;
    const std::vector<form::ControlRow>& rows_;
    Controls& controls_;
    HWND webButton_;
    HWND dialogButton_;
    std::unique_ptr<Magnifier> magnifier_;
    std::unique_ptr<Eyedropper> eyedropper_;
    std::unique_ptr<SwatchDrag> drag_;
    HHOOK keys_ = nullptr;
    std::vector<std::pair<HWND, form::Picture>> buttons_;
    const UINT showFailure_ = RegisterWindowMessageW(L"TintaloShowFailure");
    std::wstring failure_;

    // The keyboard hook has no data of its own: the one window's platform.
    static Platform* hooked_;
};

Platform* Platform::hooked_ = nullptr;

Platform::Platform(HWND window, const std::vector<form::ControlRow>& rows, Controls& controls)
    : window_(window),
      rows_(rows),
      controls_(controls),
      webButton_(controls.Find("WebButton")),
      dialogButton_(controls.Find("OeffnenWindowsDialog")) {
    magnifier_ = std::make_unique<Magnifier>(
        controls.Find("JvZoom1"),
        Magnifier::Hooks{.press = [this](UINT message) { eyedropper_->Press(message); },
                         .keyDown = [this] { eyedropper_->PressKey(); }});
    eyedropper_ = std::make_unique<Eyedropper>(
        window, *magnifier_,
        Eyedropper::Hooks{
            .setSwatch =
                [this](core::TColor c) { Guard([&] { controls_.SetColor(kCurrent, c); }); },
            .setColor = [this](core::TColor c) { Guard([&] { controls_.SetColor(kCurrent, c); }); },
            .currentColor = [this] { return controls_.Color(kCurrent); },
        });
    drag_ = std::make_unique<SwatchDrag>(
        rows, controls, [this](const std::string& target, const std::string&, core::TColor colour) {
            Guard([&] { Dropped(target, colour); });
        });
    for (const form::ControlRow& row : rows) {
        if (HWND button = row.kind == form::Kind::Button ? controls.Find(row.name) : nullptr)
            buttons_.emplace_back(button, row.picture);
    }
    // Nothing from here on throws: the window calls on this object from now on.
    SetWindowSubclass(window_, WindowProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    if (webButton_)
        SetWindowSubclass(webButton_, WebButtonProc, kSubclassId,
                          reinterpret_cast<DWORD_PTR>(this));
    ShowButtonPictures(GetDpiForWindow(window));
    hooked_ = this;
    keys_ = SetWindowsHookExW(WH_KEYBOARD, KeyHook, nullptr, GetCurrentThreadId());
}

Platform::~Platform() {
    if (keys_)
        UnhookWindowsHookEx(keys_);
    hooked_ = nullptr;
    for (const auto& [button, picture] : buttons_)
        RemoveButtonPicture(button);
    if (webButton_)
        RemoveWindowSubclass(webButton_, WebButtonProc, kSubclassId);
    RemoveWindowSubclass(window_, WindowProc, kSubclassId);
}

void Platform::Guard(const std::function<void()>& result) noexcept {
    try {
        try {
            result();
        } catch (const std::exception& e) {
            failure_ = Widen(e.what());
            PostMessageW(window_, showFailure_, 0, 0);
        } catch (...) {
            failure_ = L"Unbekannter Fehler";
            PostMessageW(window_, showFailure_, 0, 0);
        }
    } catch (...) {
        // Not even the message could be kept: the failure goes unreported.
    }
}

void Platform::ShowFailure() {
    if (failure_.empty())
        return;
    const std::wstring message = std::exchange(failure_, std::wstring());
    MessageBoxW(window_, message.c_str(), Widen(core::kProductName).c_str(), MB_ICONERROR | MB_OK);
}

void Platform::Dropped(const std::string& target, core::TColor colour) {
    const form::ControlRow* row = form::FindRow(rows_, target);
    if (row && row->kind == form::Kind::Shape && form::ChangesOnDrop(row->drag))
        controls_.SetColor(target, colour);
}

void Platform::ChooseFromDialog() {
    if (const std::optional<core::TColor> chosen = AskColor(window_, controls_.Color(kCurrent)))
        controls_.SetColor(kCurrent, *chosen);
}

void Platform::ShowButtonPictures(UINT dpi) const {
    for (const auto& [button, picture] : buttons_)
        SetButtonPicture(button, picture, dpi);
}

LRESULT CALLBACK Platform::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<Platform*>(data);
    Eyedropper& eyedropper = *self->eyedropper_;
    if (message == self->showFailure_) {
        self->Guard([self] { self->ShowFailure(); });
        return 0;
    }
    switch (message) {
        case WM_MOUSEMOVE:
            eyedropper.Move((wParam & MK_LBUTTON) != 0);
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            eyedropper.Release();
            break;
        case WM_SETCURSOR:
            if (eyedropper.Picking())
                return TRUE;
            break;
        case WM_CAPTURECHANGED:
            if (reinterpret_cast<HWND>(lParam) != window)
                eyedropper.CaptureLost();
            break;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                eyedropper.CaptureLost();
                self->drag_->Cancel();
            }
            break;
        case WM_COMMAND:
            if (reinterpret_cast<HWND>(lParam) == self->dialogButton_ &&
                HIWORD(wParam) == BN_CLICKED) {
                self->Guard([self] { self->ChooseFromDialog(); });
                return 0;
            }
            break;
        case WM_DPICHANGED: {
            const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
            self->ShowButtonPictures(HIWORD(wParam));
            return result;
        }
        case WM_DESTROY: {
            // The pieces go before the controls they use.
            const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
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
            const POINT p = {static_cast<short>(LOWORD(lParam)),
                             static_cast<short>(HIWORD(lParam))};
            if (PtInRect(&client, p))
                self->Guard(OpenWebSite);
            break;
        }
        case WM_SETCURSOR:
            SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32649)));  // IDC_HAND
            return TRUE;
        case WM_GETDLGCODE:
            if (lParam) {
                const auto* msg = reinterpret_cast<const MSG*>(lParam);
                if (msg->message == WM_KEYDOWN &&
                    (msg->wParam == VK_RETURN || msg->wParam == VK_SPACE))
                    return DLGC_WANTMESSAGE;
            }
            break;
        case WM_KEYDOWN:
            if (wParam == VK_RETURN || wParam == VK_SPACE) {
                self->Guard(OpenWebSite);
                return 0;
            }
            break;
        default:
            break;
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

// During a pick or a drag the keys belong to it; no control sees them.
LRESULT CALLBACK Platform::KeyHook(int code, WPARAM wParam, LPARAM lParam) {
    Platform* self = hooked_;
    if (code < 0 || !self || !(self->eyedropper_->Picking() || self->drag_->Dragging()))
        return CallNextHookEx(nullptr, code, wParam, lParam);
    const bool down = (lParam & 0x80000000) == 0;
    if (code == HC_ACTION && down) {
        const auto key = static_cast<UINT>(wParam);
        if (self->eyedropper_->Picking()) {
            self->eyedropper_->Key(key, GetKeyState(VK_SHIFT) < 0);
        } else if (key == VK_ESCAPE) {
            self->drag_->Cancel();
        }
    }
    return 1;
}

}  // namespace

bool AttachPlatform(HWND window, const std::vector<form::ControlRow>& rows, Controls& controls) {
    if (!controls.Find("JvZoom1"))
        return false;
    try {
        new Platform(window, rows, controls);  // deletes itself with the window
    } catch (...) {
        return false;  // no memory for the pieces
    }
    return true;
}

}  // namespace win32
