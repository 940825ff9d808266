// The X11 desktop, read with one request per read.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QImage>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/Screen.h"

struct xcb_connection_t;

namespace platform {

// How an X server lays out the pixels of its images (Z pixmap format).
struct PixelLayout {
    int bitsPerPixel = 0;    // 16, 24 or 32 are decoded
    int scanlinePad = 32;    // each row is padded to a multiple of this many bits
    bool bigEndian = false;  // the image byte order: most significant byte first
    std::uint32_t redMask = 0, greenMask = 0, blueMask = 0;
};

// The size pixels of an image in `data` (`length` bytes) as Format_RGB32; a null image when
// the data is too short or the layout is not one decoded.
QImage DecodeZPixmap(const std::uint8_t* data, int length, QSize size, const PixelLayout& layout);

// Whether an X server is XWayland, whose root window shows none of the Wayland windows:
// by its extension (newer versions), by the names of its RandR outputs (XWAYLAND0, ...), or,
// where no output names are known, by a Wayland session around the X display. An X server
// with outputs of other names (a nested or remote desktop's server) is read like any other,
// in a Wayland session too.
bool IsXWayland(bool hasExtension, const QStringList& outputNames, bool waylandSession);

class XcbScreen : public Screen, public QAbstractNativeEventFilter {
public:
    // The screen of the running QGuiApplication's X display, read through a connection of
    // its own opened at the first read (Qt's if that fails), watching the application's
    // pointer events; null when Qt runs on another platform.
    static std::unique_ptr<XcbScreen> FromApplication();

    // Reads the root window of X screen `screenNumber` through `connection`, which stays
    // owned by the caller. outputNames: the server's RandR output names, where known.
    XcbScreen(xcb_connection_t* connection, int screenNumber, const QStringList& outputNames = {});
    ~XcbScreen() override;
    XcbScreen(const XcbScreen&) = delete;
    XcbScreen& operator=(const XcbScreen&) = delete;

    // False under XWayland, where the root window shows none of the Wayland windows.
    bool CanRead() const override;
    QPoint CursorPos() override;
    void SetCursorPos(QPoint p) override;
    // Qt's logical position of an event can stand for several device pixels on a scaled
    // screen; the X server's own position of the latest pointer event tells the pixel when
    // it is the position of the same event.
    QPoint ToDevice(QPointF logical, const QScreen* windowScreen) const override;
    std::optional<core::TColor> PixelAt(QPoint p) override;
    ScreenArea Area(QPoint centre, QSize size) override;
    void RequestArea(QPoint centre, QSize size) override;
    ScreenArea TakeArea() override;

    std::uint32_t Root() const { return root_; }

    // Notes the root position of pointer events (core and XInput 2) on the root window;
    // consumes nothing.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    // An xcb_get_image request on its way: the sequence number of its cookie, 0 for none.
    struct ImageRequest {
        unsigned int sequence = 0;
        QRect rect;
        QPoint centre;
    };
    ImageRequest SendImageRequest(QRect rect);
    bool ReceiveImage(const ImageRequest& request, QImage& into);
    void DropRequest();
    bool ReadRect(QRect rect, QImage& into);
    QRect AreaRect(QPoint centre, QSize size) const;
    QRect RootRect() const;
    // Moves the reads to a connection of their own, the first time FromApplication's screen
    // reads.
    void OpenOwnConnection();

    xcb_connection_t* connection_;
    xcb_connection_t* own_ = nullptr;  // opened for FromApplication's reads, closed with this
    bool ownWanted_ = false;           // FromApplication's, until its first read
    std::uint32_t root_ = 0;
    bool usable_ = false;
    bool xwayland_ = false;
    PixelLayout layout_;  // of the root window's depth
    QPoint lastCursor_;
    int inputOpcode_ = -1;  // major opcode of XInputExtension, -1 without it
    std::optional<QPoint> eventPointer_;
    ImageRequest areaRequest_;  // of RequestArea, until TakeArea
};

}  // namespace platform
