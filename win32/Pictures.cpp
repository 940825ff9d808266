#include "win32/Pictures.h"

#include <cctype>
#include <map>
#include <string>

namespace win32 {
namespace {

// The face colour the pictures were drawn on; it becomes the desktop's button face.
constexpr COLORREF kDrawnOnFace = 0xEFEFEF;

// The resource name of a picture: NAME_RX in capitals, as the resource script names it.
std::wstring ResourceName(std::string_view name, int ratio) {
    std::wstring resource;
    for (char c : name)
        resource += static_cast<wchar_t>(std::toupper(static_cast<unsigned char>(c)));
    resource += L'_';
    resource += static_cast<wchar_t>(L'0' + ratio);
    resource += L'X';
    return resource;
}

// Puts the desktop's button face where the picture shows the face it was drawn on: in its
// palette, or in its pixels where it has none.
void OnButtonFace(HBITMAP bitmap) {
    DIBSECTION dib = {};
    if (GetObjectW(bitmap, sizeof dib, &dib) != sizeof dib)
        return;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    if (face == kDrawnOnFace)
        return;
    if (dib.dsBm.bmBitsPixel == 8) {
        HDC memory = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(memory, bitmap);
        RGBQUAD colours[256];
        const UINT count = GetDIBColorTable(memory, 0, 256, colours);
        for (UINT i = 0; i < count; ++i) {
            RGBQUAD& c = colours[i];
            if (RGB(c.rgbRed, c.rgbGreen, c.rgbBlue) == kDrawnOnFace)
                c = {GetBValue(face), GetGValue(face), GetRValue(face), 0};
        }
        SetDIBColorTable(memory, 0, count, colours);
        SelectObject(memory, old);
        DeleteDC(memory);
        return;
    }
    if (dib.dsBm.bmBitsPixel != 24)
        return;
    auto* bits = static_cast<BYTE*>(dib.dsBm.bmBits);
    for (int y = 0; y < dib.dsBm.bmHeight; ++y) {
        BYTE* row = bits + static_cast<std::ptrdiff_t>(y) * dib.dsBm.bmWidthBytes;
        for (int x = 0; x < dib.dsBm.bmWidth; ++x) {
            BYTE* pixel = row + 3 * x;  // blue, green, red
            if (RGB(pixel[2], pixel[1], pixel[0]) == kDrawnOnFace) {
                pixel[0] = GetBValue(face);
                pixel[1] = GetGValue(face);
                pixel[2] = GetRValue(face);
            }
        }
    }
}

// Loaded when first drawn; null where the exe has no such picture. They live as long as the
// program.
HBITMAP Picture(std::string_view name, int ratio) {
    static std::map<std::wstring, HBITMAP> loaded;
    const std::wstring resource = ResourceName(name, ratio);
    const auto it = loaded.find(resource);
    if (it != loaded.end())
        return it->second;
    auto* bitmap = static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), resource.c_str(),
                                                   IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (bitmap)
        OnButtonFace(bitmap);
    loaded.emplace(resource, bitmap);
    return bitmap;
}

}  // namespace

bool DrawPicture(HDC dc, std::string_view name, const RECT& rect, UINT dpi) noexcept {
    const int ratio = dpi == USER_DEFAULT_SCREEN_DPI       ? 1
                      : dpi == 2 * USER_DEFAULT_SCREEN_DPI ? 2
                                                           : 0;
    if (ratio == 0)
        return false;
    HBITMAP bitmap = nullptr;
    try {
        bitmap = Picture(name, ratio);
    } catch (...) {
        return false;  // no memory for the name: the control draws itself
    }
    BITMAP info = {};
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info) ||
        info.bmWidth != rect.right - rect.left || info.bmHeight != rect.bottom - rect.top)
        return false;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(dc, rect.left, rect.top, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    return true;
}

}  // namespace win32
