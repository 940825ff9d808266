/*
 * Draws a push button's picture with GDI at the size its DPI asks for and hands it to the button
 * as an image list. SetButtonPicture works out the pixel size, MakeList paints the picture on a
 * magenta ground that becomes the mask, and Draw composes it from the shapes of Design, which
 * turns design coordinates into device pixels. The list attached to the button stays the program's
 * to free, so RemoveButtonPicture has to run before the button is destroyed, and runs by itself
 * when a picture is replaced.
 */
#include "win32/ButtonPictures.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>

namespace win32 {
namespace {

// Pixels of exactly this colour turn transparent in MakeList, so no picture may use it for a
// visible part.
constexpr COLORREF kTransparent = RGB(0xFF, 0x00, 0xFF);

// Draws in the 16 x 16 design onto `size` x `size` device pixels. A box (left, top, width,
// height) covers the design pixels left..left + width, as a one-pixel line drawn at the
// half-pixel positions of the design does.
class Design {
public:
    // The line width is rounded down but is at least one pixel: 1 at size 24, 2 at size 32. The DC
    // stays the caller's.
    Design(HDC dc, int size) : dc_(dc), size_(size), line_(std::max(1, size / 16)) {}

    // Edges are rounded one by one, so shapes that share a design coordinate meet on the same
    // pixel. At size 24, At(1) is 1.5 rounded to 2 and At(8) is 12.
    int At(double v) const { return static_cast<int>(std::lround(v * size_ / 16.0)); }

    void Box(double left, double top, double width, double height, COLORREF fill,
             COLORREF edge) const {
        // The extra 1 takes in the far edge line: at size 16, a box with left 1 and width 6 fills
        // pixels 1 to 7.
        const RECT outer = {At(left), At(top), At(left + width + 1), At(top + height + 1)};
        Fill(outer, edge);
        const RECT inner = {outer.left + line_, outer.top + line_, outer.right - line_,
                            outer.bottom - line_};
        Fill(inner, fill);
    }

    void Fill(const RECT& r, COLORREF colour) const {
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc_, &r, brush);
        DeleteObject(brush);
    }

    // The thickness is added after rounding, so every text line of a sheet is equally thick
    // whatever the scale.
    void HorizontalLine(double left, double right, double y, COLORREF colour) const {
        const RECT r = {At(left), At(y), At(right), At(y) + line_};
        Fill(r, colour);
    }

    void Shape(const POINT* points, int count, COLORREF fill, COLORREF edge, int width) const {
        HPEN pen = CreatePen(PS_SOLID, width, edge);
        HBRUSH brush = CreateSolidBrush(fill);
        HGDIOBJ oldPen = SelectObject(dc_, pen);
        HGDIOBJ oldBrush = SelectObject(dc_, brush);
        Polygon(dc_, points, count);
        // The old pen and brush go back first, because a GDI object must not be deleted while a DC
        // has it selected.
        SelectObject(dc_, oldBrush);
        SelectObject(dc_, oldPen);
        DeleteObject(brush);
        DeleteObject(pen);
    }

    void Disc(double left, double top, double diameter, COLORREF fill) const {
        // The pen has the fill's colour, so the disc shows no outline.
        HPEN pen = CreatePen(PS_SOLID, 1, fill);
        HBRUSH brush = CreateSolidBrush(fill);
        HGDIOBJ oldPen = SelectObject(dc_, pen);
        HGDIOBJ oldBrush = SelectObject(dc_, brush);
        Ellipse(dc_, At(left), At(top), At(left + diameter), At(top + diameter));
        SelectObject(dc_, oldBrush);
        SelectObject(dc_, oldPen);
        DeleteObject(brush);
        DeleteObject(pen);
    }

    void Stroke(double x1, double y1, double x2, double y2, COLORREF colour, double width) const {
        // The width scales with the picture but stays at least 1: 1.4 gives 1 pixel at size 16 and
        // 3 at size 32.
        HPEN pen = CreatePen(PS_SOLID, std::max(1, At(width)), colour);
        HGDIOBJ old = SelectObject(dc_, pen);
        MoveToEx(dc_, At(x1), At(y1), nullptr);
        LineTo(dc_, At(x2), At(y2));
        SelectObject(dc_, old);
        DeleteObject(pen);
    }

    int line() const { return line_; }

private:
    HDC dc_;
    int size_;
    int line_;
};

// A sheet of paper with lines of text.
void Sheet(const Design& d, double left, double top) {
    d.Box(left, top, 8, 10, RGB(0xFF, 0xFF, 0xFF), RGB(0x44, 0x44, 0x44));
    // With top 1 the lines lie at 3, 5, 7 and 9; the bound keeps them off the sheet's lower edge.
    for (double y = top + 2; y < top + 10 - 1; y += 2)
        d.HorizontalLine(left + 2, left + 8 - 1, y, RGB(0x88, 0x99, 0xAA));
}

// Later shapes cover earlier ones, so the order of the calls is the stacking: the front sheet
// hides part of the back one, and the red disc lies on both.
void Draw(const Design& d, form::Picture picture) {
    switch (picture) {
        case form::Picture::Copy:
            Sheet(d, 1, 1);
            Sheet(d, 6, 4);
            break;
        case form::Picture::CopyAndClose:
            Sheet(d, 1, 1);
            Sheet(d, 5, 3);
            d.Disc(8.5, 8.5, 7, RGB(0xC8, 0x30, 0x28));
            d.Stroke(10.4, 10.4, 13.6, 13.6, RGB(0xFF, 0xFF, 0xFF), 1.4);
            d.Stroke(13.6, 10.4, 10.4, 13.6, RGB(0xFF, 0xFF, 0xFF), 1.4);
            break;
        case form::Picture::ColorDialog: {
            const COLORREF colours[] = {RGB(0xE0, 0x40, 0x3A), RGB(0xF0, 0xC0, 0x30),
                                        RGB(0x40, 0xB0, 0x50), RGB(0x3A, 0x80, 0xE0)};
            // Column i % 2 and row i / 2 make a 2 x 2 grid: i = 3 starts at (8, 8), just where the
            // box from 1 with width 6 ends.
            for (int i = 0; i < 4; ++i)
                d.Box(1 + 7 * (i % 2), 1 + 7 * (i / 2), 6, 6, colours[i], RGB(0x33, 0x33, 0x33));
            break;
        }
        case form::Picture::Save: {
            // The disk with its cut corner, the label and the shutter.
            const POINT body[] = {{d.At(1), d.At(1)},
                                  {d.At(13), d.At(1)},
                                  {d.At(15), d.At(3)},
                                  {d.At(15), d.At(15)},
                                  {d.At(1), d.At(15)}};
            d.Shape(body, 5, RGB(0x3A, 0x6E, 0xB8), RGB(0x22, 0x33, 0x55), d.line());
            d.Box(4, 1, 7, 5, RGB(0xFF, 0xFF, 0xFF), RGB(0x22, 0x33, 0x55));
            d.Box(3, 9, 9, 5, RGB(0xDD, 0xDD, 0xDD), RGB(0x22, 0x33, 0x55));
            break;
        }
    }
}

// The caller owns the list returned; null means that it could not be created.
HIMAGELIST MakeList(form::Picture picture, int size) {
    HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR24 | ILC_MASK, 1, 0);
    if (!list)
        return nullptr;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // The bitmap is made for the screen's DC because a new memory DC holds a monochrome bitmap,
    // and one compatible with that would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, size, size);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const Design design(dc, size);
    design.Fill({0, 0, size, size}, kTransparent);
    Draw(design, picture);
    // The bitmap must be out of the DC before ImageList_AddMasked, which selects it itself. The
    // list keeps a copy, so the bitmap can be deleted afterwards.
    SelectObject(dc, old);
    DeleteDC(dc);
    ImageList_AddMasked(list, bitmap, kTransparent);
    DeleteObject(bitmap);
    return list;
}

}  // namespace

void SetButtonPicture(HWND button, form::Picture picture, UINT dpi) {
    const int size = MulDiv(16, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
    BUTTON_IMAGELIST images = {};
    // The new list is made before the old one goes, so a failure leaves the button with the
    // picture it had.
    images.himl = MakeList(picture, size);
    if (!images.himl)
        return;
    // Beside a caption with a gap of 5 pixels, as the window's layout gives it.
    const bool captioned = GetWindowTextLengthW(button) > 0;
    const int gap = MulDiv(5, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
    images.uAlign = captioned ? BUTTON_IMAGELIST_ALIGN_LEFT : BUTTON_IMAGELIST_ALIGN_CENTER;
    images.margin = {captioned ? gap : 0, 0, captioned ? gap : 0, 0};
    RemoveButtonPicture(button);
    SendMessageW(button, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&images));
}

void RemoveButtonPicture(HWND button) {
    BUTTON_IMAGELIST old = {};
    if (SendMessageW(button, BCM_GETIMAGELIST, 0, reinterpret_cast<LPARAM>(&old)) && old.himl) {
        // The button is given an empty list first, so that it does not keep a handle to the
        // destroyed one.
        BUTTON_IMAGELIST none = {};
        SendMessageW(button, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&none));
        ImageList_Destroy(old.himl);
    }
}

}  // namespace win32
