// The program entry of tintalo.exe: a command of the command line (help, version, a conversion,
// the palette files), else the main window and its message loop.

// Before windows.h, whose colour macros would take the place of the core's functions.
#include "app/CommandLine.h"

#include <windows.h>

#include <commctrl.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/Version.h"
#include "win32/MainWindow.h"
#include "win32/Text.h"

namespace {

// The arguments after the program name, in UTF-8.
std::vector<std::string> Arguments() {
    std::vector<std::string> arguments;
    int count = 0;
    if (LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i)
            arguments.push_back(win32::Narrow(words[i]));
        LocalFree(words);
    }
    return arguments;
}

bool HasHandle(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// A program of the window subsystem starts without a console: the standard streams that the
// caller did not hand over (redirected to a file or pipe) go to the console of the caller,
// when it has one, which then shows UTF-8.
void AttachCallersConsole() {
    const bool in = HasHandle(STD_INPUT_HANDLE), out = HasHandle(STD_OUTPUT_HANDLE),
               err = HasHandle(STD_ERROR_HANDLE);
    if ((in && out && err) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    SetConsoleOutputCP(CP_UTF8);
    if (!in)
        (void)std::freopen("CONIN$", "r", stdin);
    if (!out)
        (void)std::freopen("CONOUT$", "w", stdout);
    if (!err)
        (void)std::freopen("CONOUT$", "w", stderr);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    if (const std::vector<std::string> arguments = Arguments(); !arguments.empty()) {
        const app::CommandLine line = app::ParseCommandLine(arguments);
        if (line.action != app::CommandLine::Action::Run) {
            AttachCallersConsole();
            // Lines end in "\r\n" or "\n" on input alike; a Ctrl+Z in the text is no end.
            _setmode(_fileno(stdin), _O_BINARY);
            if (const std::optional<int> status = app::HandleCommandLine(arguments, line))
                return *status;
        }
    }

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
