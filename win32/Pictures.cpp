/*
 * Draws controls either by copying a bitmap resource or by painting with GDI. DrawPicture turns
 * the DPI into a ratio of 1 or 2, takes the bitmap from a cache that is filled on first use, and
 * copies it only when its size is exactly that of the rectangle; otherwise it returns false and
 * has drawn nothing. A bitmap is recoloured to the desktop's button face before it enters the
 * cache, so later draws are plain copies. DrawWebButton needs neither cache nor resources and
 * scales its measures from 96 DPI.
 */
#include "win32/Pictures.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <map>
#include <string>

namespace win32 {
namespace {

// The face colour the pictures were drawn on; it becomes the desktop's button face.
constexpr COLORREF kDrawnOnFace = 0xEFEFEF;

// The resource name of a picture: NAME_RX in capitals, as the resource script names it.
std::wstring ResourceName(std::string_view name, int ratio) {
    std::wstring resource;
    // "WebButton" at ratio 2 gives "WEBBUTTON_2X". The cast to unsigned char is needed because
    // toupper is undefined for negative values.
    for (char c : name)
        resource += static_cast<wchar_t>(std::toupper(static_cast<unsigned char>(c)));
    resource += L'_';
    // Makes a single digit, so the ratio has to stay between 0 and 9.
    resource += static_cast<wchar_t>(L'0' + ratio);
    resource += L'X';
    return resource;
}

// Puts the desktop's button face where the picture shows the face it was drawn on: in its
// palette, or in its pixels where it has none.
void OnButtonFace(HBITMAP bitmap) {
    DIBSECTION dib = {};
    // GetObjectW fills a whole DIBSECTION only for a DIB section; any other bitmap has no pixels
    // to reach through bmBits and stays as it is.
    if (GetObjectW(bitmap, sizeof dib, &dib) != sizeof dib)
        return;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    if (face == kDrawnOnFace)
        return;
    if (dib.dsBm.bmBitsPixel == 8) {
        // The colour table can only be read and written through a DC that has the bitmap selected.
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
        // Steps by bmWidthBytes and not by 3 * width, because rows are padded: 5 pixels take 15
        // bytes but the row takes 16. Whether the rows run top-down or bottom-up does not matter,
        // as each one is visited.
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
    // Keyed by the full resource name, so the two ratios of one picture are separate entries. The
    // map has no lock of its own: draw from one thread.
    static std::map<std::wstring, HBITMAP> loaded;
    const std::wstring resource = ResourceName(name, ratio);
    const auto it = loaded.find(resource);
    if (it != loaded.end())
        return it->second;
    // LR_CREATEDIBSECTION keeps the palette or pixels within reach of OnButtonFace; without it
    // that function would return without recolouring.
    auto* bitmap = static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), resource.c_str(),
                                                   IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (bitmap)
        OnButtonFace(bitmap);
    // A null is stored too, so a missing picture is looked for only once.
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
    // There is no stretching: a rectangle from 10 to 110 needs a bitmap exactly 100 pixels wide.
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

void DrawWebButton(HDC dc, const RECT& rect, UINT dpi) {
    const auto scale = [dpi](int pixels) {
        return MulDiv(pixels, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
    };
    const int height = rect.bottom - rect.top;
    FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));

    // The rounded face, from light blue at the top to dark blue at the bottom.
    const int corner = 2 * scale(4);
    HRGN face =
        CreateRoundRectRgn(rect.left, rect.top, rect.right + 1, rect.bottom + 1, corner, corner);
    // The DC takes a copy of the region, so `face` remains ours to delete.
    SelectClipRgn(dc, face);
    constexpr COLORREF top = RGB(0x2B, 0x4F, 0x81);
    constexpr COLORREF bottom = RGB(0x17, 0x2E, 0x52);
    // Linear in y: for red, 43 at the top and 23 at the bottom, a height of 41 gives 43 - 20 * 20
    // / 40 = 33 at y = 20. The max avoids a division by zero when the height is 1.
    const auto mix = [height](int from, int to, int y) {
        return from + (to - from) * y / std::max(1, height - 1);
    };
    for (int y = 0; y < height; ++y) {
        HBRUSH brush = CreateSolidBrush(RGB(mix(GetRValue(top), GetRValue(bottom), y),
                                            mix(GetGValue(top), GetGValue(bottom), y),
                                            mix(GetBValue(top), GetBValue(bottom), y)));
        const RECT line = {rect.left, rect.top + y, rect.right, rect.top + y + 1};
        FillRect(dc, &line, brush);
        DeleteObject(brush);
    }
    SelectClipRgn(dc, nullptr);
    DeleteObject(face);

    // A small fan of colours beside the name.
    constexpr COLORREF fan[] = {RGB(0xE0, 0x40, 0x3A), RGB(0xF0, 0xA0, 0x30),
                                RGB(0xF0, 0xE0, 0x40), RGB(0x50, 0xC0, 0x50),
                                RGB(0x3A, 0x90, 0xE0), RGB(0x90, 0x50, 0xD0)};
    // Each band ends where the next begins, since 13 + 5i equals 8 + 5(i + 1); both edges round
    // alike, so no gap shows at any DPI.
    for (int i = 0; i < 6; ++i) {
        HBRUSH brush = CreateSolidBrush(fan[i]);
        const RECT band = {rect.left + scale(7), rect.top + scale(8 + 5 * i), rect.left + scale(15),
                           rect.top + scale(13 + 5 * i)};
        FillRect(dc, &band, brush);
        DeleteObject(brush);
    }

    const auto font = [&scale](int pixels, int weight) {
        return CreateFontW(-scale(pixels), 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
    };
    SetBkMode(dc, TRANSPARENT);
    HFONT name = font(14, FW_BOLD);
    HGDIOBJ old = SelectObject(dc, name);
    SetTextColor(dc, RGB(0xFF, 0xFF, 0xFF));
    RECT nameLine = {rect.left + scale(20), rect.top + scale(5), rect.right - scale(4),
                     rect.top + scale(23)};
    DrawTextW(dc, L"Tintalo", -1, &nameLine, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The largest size up to 10 pixels at which the line fits.
    const wchar_t offer[] = L"Werkzeuge für Webdesigner";
    RECT offerLine = {rect.left + scale(20), rect.top + scale(23), rect.right - scale(2),
                      rect.top + scale(41)};
    HFONT small = nullptr;
    // Tries 10, 9, 8 and 7. If none fits, 7 stays and DrawTextW clips the text at the rectangle.
    for (int size = 10; size > 6; --size) {
        if (small)
            DeleteObject(small);
        small = font(size, FW_NORMAL);
        SelectObject(dc, small);
        SIZE extent = {};
        // The array's size counts the terminating null, which must not be measured.
        GetTextExtentPoint32W(dc, offer, static_cast<int>(std::size(offer)) - 1, &extent);
        if (extent.cx <= offerLine.right - offerLine.left)
            break;
    }
    SetTextColor(dc, RGB(0xD8, 0xE4, 0xF4));
    DrawTextW(dc, offer, -1, &offerLine, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteObject(small);
    DeleteObject(name);
}

}  // namespace win32
