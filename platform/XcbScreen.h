// The X11 desktop, read with one request per read.
#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/Screen.h"

struct xcb_connection_t;

namespace platform {

class XcbScreen : public Screen, public QAbstractNativeEventFilter {
public:
    // The screen of the running QGuiApplication's X display, read through a connection of
    // its own (Qt's if that fails), watching the application's pointer events; null when Qt
    // runs on another platform.
    static std::unique_ptr<XcbScreen> FromApplication();

    // Reads the root window of X screen `screenNumber` through `connection`, which stays
    // owned by the caller.
    XcbScreen(xcb_connection_t* connection, int screenNumber);
    ~XcbScreen() override;
    XcbScreen(const XcbScreen&) = delete;
    XcbScreen& operator=(const XcbScreen&) = delete;

    // False under XWayland, where the root window shows none of the Wayland windows.
    bool CanRead() const override;
    QPoint CursorPos() override;
    // Qt rounds an event's position to whole logical pixels, which on a scaled screen can be
    // a neighbour of the device pixel under the pointer; the X server's own position of the
    // latest pointer event tells that pixel when it agrees with `logical`.
    QPoint ToDevice(QPointF logical) const override;
    std::optional<core::TColor> PixelAt(QPoint p) override;
    ScreenArea Area(QPoint centre, QSize size) override;

    std::uint32_t Root() const { return root_; }

    // Notes the root position of pointer events (core and XInput 2) on the root window;
    // consumes nothing.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    // How the server lays out the pixels of the root window's depth.
    struct Channel {
        int shift = 0;
        int bits = 0;
    };
    bool ReadRect(QRect rect, QImage& into);
    QRgb Decode(const std::uint8_t* pixel) const;

    xcb_connection_t* connection_;
    xcb_connection_t* own_ = nullptr;  // made by FromApplication, closed with this
    std::uint32_t root_ = 0;
    bool usable_ = false;
    bool bigEndian_ = false;
    int bitsPerPixel_ = 0;
    int scanlinePad_ = 32;
    Channel red_, green_, blue_;
    QPoint lastCursor_;
    int inputOpcode_ = -1;  // major opcode of XInputExtension, -1 without it
    std::optional<QPoint> eventPointer_;
};

}  // namespace platform
