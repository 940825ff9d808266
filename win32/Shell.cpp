#include "win32/Shell.h"

#include <commdlg.h>
#include <objbase.h>
#include <shellapi.h>
#include <shobjidl.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/WebSite.h"
#include "win32/Controls.h"
#include "win32/Text.h"

// The accessibility GUIDs defined here (selectany: once in the program).
#include <initguid.h>
#include <oleacc.h>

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

namespace {

// Releases a COM object at the end of its scope.
template <class T>
class Com {
public:
    Com() = default;
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    ~Com() {
        if (p_)
            p_->Release();
    }
    T** operator&() { return &p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

}  // namespace

std::optional<form::FileChoice> AskFile(HWND owner, const form::FileDialog& dialog) {
    // COM stays initialised on this thread for the rest of the run.
    static const HRESULT com =
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    (void)com;
    Com<IFileDialog> box;
    const CLSID kind = dialog.save ? CLSID_FileSaveDialog : CLSID_FileOpenDialog;
    if (FAILED(CoCreateInstance(kind, nullptr, CLSCTX_INPROC_SERVER, IID_IFileDialog,
                                reinterpret_cast<void**>(&box))))
        throw std::runtime_error("Der Dateidialog lässt sich nicht öffnen.");
    std::vector<std::wstring> texts;
    for (const form::FileDialog::Filter& f : dialog.filters) {
        texts.push_back(Widen(f.name));
        std::wstring pattern = Widen(f.pattern);
        // The shell separates the patterns of one filter with ';'.
        for (wchar_t& c : pattern)
            c = c == L' ' ? L';' : c;
        texts.push_back(pattern);
    }
    std::vector<COMDLG_FILTERSPEC> fileTypes;
    for (std::size_t i = 0; i + 1 < texts.size(); i += 2)
        fileTypes.push_back({texts[i].c_str(), texts[i + 1].c_str()});
    if (!fileTypes.empty())
        box->SetFileTypes(static_cast<UINT>(fileTypes.size()), fileTypes.data());
    box->SetTitle(Widen(dialog.title).c_str());
    if (dialog.save && !dialog.suggestedName.empty())
        box->SetFileName(Widen(dialog.suggestedName).c_str());
    DWORD options = 0;
    box->GetOptions(&options);
    box->SetOptions(options | FOS_FORCEFILESYSTEM |
                    (dialog.save ? FOS_OVERWRITEPROMPT : FOS_FILEMUSTEXIST));
    if (FAILED(box->Show(owner)))
        return std::nullopt;  // cancelled
    Com<IShellItem> item;
    wchar_t* path = nullptr;
    if (FAILED(box->GetResult(&item)) || FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &path)))
        return std::nullopt;
    form::FileChoice choice{Narrow(path), -1};
    CoTaskMemFree(path);
    UINT type = 0;
    if (SUCCEEDED(box->GetFileTypeIndex(&type)) && type > 0)
        choice.filter = static_cast<int>(type) - 1;
    return choice;
}

void SetAccessibleDescription(HWND control, const std::string& description) {
    static const HRESULT com =
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    (void)com;
    Com<IAccPropServices> services;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&services))))
        return;  // no accessibility services: nothing to tell
    MSAAPROPID property = PROPID_ACC_DESCRIPTION;
    if (description.empty()) {
        services->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &property,
                                 1);
        return;
    }
    const std::wstring text = Widen(description);
    services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property,
                             text.c_str());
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
