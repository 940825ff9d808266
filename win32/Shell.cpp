#include "win32/Shell.h"

#include <commdlg.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstdio>

#include "core/WebSite.h"
#include "win32/Controls.h"
#include "win32/Text.h"

namespace win32 {

std::optional<core::TColor> AskColor(HWND owner, core::TColor preset) {
    // The dialog's own start: all white.
    static COLORREF custom[16] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                  0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                  0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    CHOOSECOLORW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.rgbResult = ToColorRef(preset);
    dialog.lpCustColors = custom;
    dialog.Flags = CC_FULLOPEN | CC_RGBINIT;
    if (!ChooseColorW(&dialog))
        return std::nullopt;
    // A COLORREF is laid out as a colour value: 0x00BBGGRR.
    return static_cast<core::TColor>(dialog.rgbResult & 0xFFFFFF);
}

bool OpenWebSite() {
    // The shell may hand the address to extensions that need COM on this thread; it stays
    // initialised for the rest of the run.
    static const HRESULT com =
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    (void)com;
    const std::wstring address = Widen(core::kWebSiteAddress);
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOW));
    // Up to 32: an error code of the shell.
    if (result > 32)
        return true;
    std::fprintf(stderr, "Tintalo: Webseite %s konnte nicht geöffnet werden (Fehler %d)\n",
                 core::kWebSiteAddress, static_cast<int>(result));
    std::fflush(stderr);
    return false;
}

}  // namespace win32
