// The core's colour functions come before windows.h, whose macros share their names.
#include "win32/Controls.h"
#include "win32/Front.h"

#include "win32/MainWindow.h"

#include <memory>

#include "core/Version.h"
#include "form/Layout.h"
#include "palette/Palette.h"
#include "win32/Accessible.h"
#include "win32/Platform.h"
#include "win32/Resources.h"
#include "win32/Text.h"

namespace win32 {
namespace {

constexpr wchar_t kClassName[] = L"TForm1";
// A single fixed border: no sizing frame, no maximise box.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;

// The outer size of the window whose client area is the fixed size at `dpi`.
SIZE WindowSize(UINT dpi) {
    RECT rect = {0, 0, MulDiv(form::kClientWidth, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI),
                 MulDiv(form::kClientHeight, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI)};
    AdjustWindowRectExForDpi(&rect, kStyle, FALSE, kExStyle, dpi);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

void CentreOnWorkArea(HWND window) {
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& area = monitor.rcWork;
    const SIZE size = WindowSize(GetDpiForWindow(window));
    SetWindowPos(window, nullptr, area.left + (area.right - area.left - size.cx) / 2,
                 area.top + (area.bottom - area.top - size.cy) / 2, size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The front end of the window's behaviour, kept as a property of the window.
constexpr wchar_t kFrontProperty[] = L"TintaloFront";

Controls* ControlsOf(HWND window) {
    return reinterpret_cast<Controls*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

Front* FrontOf(HWND window) {
    return static_cast<Front*>(GetPropW(window, kFrontProperty));
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (Front* front = FrontOf(window)) {
        LRESULT result = 0;
        if (front->HandleMessage(message, wParam, lParam, result))
            return result;
    }
    if (Controls* controls = ControlsOf(window)) {
        LRESULT result = 0;
        if (controls->HandleMessage(window, message, wParam, lParam, result))
            return result;
    }
    switch (message) {
        case WM_DPICHANGED: {
            // Moved to a monitor of another DPI: keep the place Windows suggests, and the
            // client area at the fixed size in the new DPI.
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            const SIZE size = WindowSize(HIWORD(wParam));
            SetWindowPos(window, nullptr, suggested->left, suggested->top, size.cx, size.cy,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            if (Controls* controls = ControlsOf(window))
                controls->SetDpi(HIWORD(wParam));
            return 0;
        }
        case WM_DESTROY:
            // The behaviour, then the controls' fonts and brushes go with the window.
            delete FrontOf(window);
            RemovePropW(window, kFrontProperty);
            delete ControlsOf(window);
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

void AfterMessage(HWND window) {
    if (Controls* controls = ControlsOf(window))
        controls->FocusMoved(GetFocus());
}

bool BeforeMessage(HWND window, const MSG& message) {
    Controls* controls = ControlsOf(window);
    if (!controls || message.message != WM_KEYDOWN)
        return false;
    if (message.wParam == VK_F1) {
        // The window has no help of its own: F1 with or without Shift shows the hint.
        controls->ShowFocusHint(GetFocus());
        return true;
    }
    // Escape puts the hint away; the control still gets the key.
    if (message.wParam == VK_ESCAPE)
        controls->HideFocusHint();
    return false;
}

HWND CreateMainWindow(HINSTANCE instance) {
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_TINTALO));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_TINTALO),
                                                        IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kClassName;
    if (!RegisterClassExW(&windowClass))
        return nullptr;

    const std::wstring title = Widen(core::kTitle);
    HWND window =
        CreateWindowExW(kExStyle, kClassName, title.c_str(), kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (!window)
        return nullptr;
    auto controls = std::make_unique<Controls>();
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(controls.get()));
    std::span<const form::ControlRow> rows = form::MainWindowLayout();
    if (!controls->Create(window, rows, GetDpiForWindow(window))) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
        return nullptr;
    }
    auto front = std::make_unique<Front>(window, *controls.release(), palette::SettingsPath());
    if (!SetPropW(window, kFrontProperty, front.get())) {
        DestroyWindow(window);
        return nullptr;
    }
    Front& started = *front.release();
    if (!AttachPlatform(window, rows, *ControlsOf(window), started)) {
        DestroyWindow(window);
        return nullptr;
    }
    AnnotateDrawnControls(rows, *ControlsOf(window));
    started.Start();
    CentreOnWorkArea(window);
    return window;
}

}  // namespace win32
