// Reads a control of the running tintalo.exe as a screen reader does, through MSAA.
//   msaa_probe describe NAME   role number, value, description and default action of the
//                              control whose window text is NAME, one a line
//   msaa_probe act NAME        does its default action
#include <windows.h>

#include <oleacc.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

void Print(const wchar_t* label, BSTR text) {
    const std::wstring wide = std::wstring(label) + (text ? text : L"") + L"\n";
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), utf8.data(), n,
                        nullptr, nullptr);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    SysFreeString(text);
}

struct Search {
    std::wstring name;
    HWND found = nullptr;
};

BOOL CALLBACK Visit(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    if (search->name == text) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

int main() {
    // The arguments as wide text: wine gives main() the ANSI code page's.
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc != 3)
        return 2;
    CoInitialize(nullptr);
    HWND main = FindWindowW(L"TForm1", nullptr);
    Search search{argv[2]};
    if (main)
        EnumChildWindows(main, Visit, reinterpret_cast<LPARAM>(&search));
    if (!search.found) {
        std::fprintf(stderr, "no control %ls\n", argv[2]);
        return 1;
    }
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(search.found, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&accessible)))) {
        std::fprintf(stderr, "no accessible object for %ls\n", argv[2]);
        return 1;
    }
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    HRESULT result = S_OK;
    if (std::wstring(argv[1]) == L"act") {
        result = accessible->accDoDefaultAction(self);
    } else {
        VARIANT role;
        VariantInit(&role);
        accessible->get_accRole(self, &role);
        std::printf("role %ld\n", role.vt == VT_I4 ? role.lVal : -1L);
        BSTR text = nullptr;
        accessible->get_accValue(self, &text);
        Print(L"value ", text);
        text = nullptr;
        accessible->get_accDescription(self, &text);
        Print(L"description ", text);
        text = nullptr;
        accessible->get_accDefaultAction(self, &text);
        Print(L"action ", text);
    }
    accessible->Release();
    CoUninitialize();
    return SUCCEEDED(result) ? 0 : 1;
}
