// The program entry of tintalo.exe: the main window and its message loop.
#include <windows.h>

#include <commctrl.h>

#include "core/Version.h"
#include "win32/MainWindow.h"
#include "win32/Text.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);

    HWND window = win32::CreateMainWindow(instance);
    if (!window) {
        MessageBoxW(nullptr, L"Das Programmfenster konnte nicht angelegt werden.",
                    win32::Widen(core::kProductName).c_str(), MB_ICONERROR | MB_OK);
        return 1;
    }
    ShowWindow(window, show);
    UpdateWindow(window);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // The keys of the hints first; Tab and Shift+Tab move between the controls.
        if (!win32::BeforeMessage(window, message) && !IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        win32::AfterMessage(window);
    }
    return static_cast<int>(message.wParam);
}
