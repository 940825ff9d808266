// Reading the desktop's pixels: the pixel under the cursor and the area around it.
//
// Points and sizes of this interface are device pixels of the desktop (on X11 the pixels of
// the root window), not Qt's logical coordinates: on a scaled screen one logical pixel covers
// several device pixels, and a pick must hit the one under the pointer's hot spot.
#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <optional>
#include <utility>

#include "core/Color.h"

class QScreen;

namespace platform {

// A block of screen pixels and where the requested centre lies in it.
struct ScreenArea {
    QImage image;   // Format_RGB32, one image pixel per device pixel; null when the read failed
    QPoint cursor;  // position of the requested centre inside image
};

class Screen {
public:
    virtual ~Screen() = default;

    // False where the desktop does not let programs read its pixels (a Wayland session).
    virtual bool CanRead() const = 0;
    // The cursor's hot spot.
    virtual QPoint CursorPos() = 0;
    // Moves the cursor's hot spot to p.
    virtual void SetCursorPos(QPoint p) = 0;
    // The device pixel under a global position in Qt's logical coordinates, such as a mouse
    // event's globalPosition(); windowScreen is the screen of the window that received the
    // event (null: the primary screen), by which Qt scales positions that lie on no screen.
    virtual QPoint ToDevice(QPointF logical, const QScreen* windowScreen) const = 0;
    // The colour of the pixel at p; empty when it cannot be read.
    virtual std::optional<core::TColor> PixelAt(QPoint p) = 0;
    // size pixels centred on centre (size / 2 of them left of and above it), shifted to stay
    // inside the monitor that holds centre.
    virtual ScreenArea Area(QPoint centre, QSize size) = 0;
    // Area() in two steps: RequestArea() asks for it without waiting, TakeArea() gives it (a
    // null image without a request). The desktop answers meanwhile, so that taking it later
    // costs no wait. A second request drops the first. By default the area is read when taken.
    virtual void RequestArea(QPoint centre, QSize size) { requested_ = {centre, size}; }
    virtual ScreenArea TakeArea() {
        const auto requested = std::exchange(requested_, std::nullopt);
        return requested ? Area(requested->first, requested->second) : ScreenArea{};
    }

private:
    std::optional<std::pair<QPoint, QSize>> requested_;
};

// The rectangle of size pixels around centre (centre at size / 2), moved as little as needed
// to lie inside bounds and cut to bounds where bounds is the smaller.
QRect PlaceArea(QPoint centre, QSize size, QRect bounds);

// The device-pixel rectangle of the monitor that holds the device point p (the nearest
// monitor when none does), from Qt's list of screens.
QRect MonitorAt(QPoint p);

// The device pixel under a logical global position: the inverse of Qt's mapping, which scales
// a device point by the screen that contains it, and a point on no screen by the screen of
// the window concerned (windowScreen; null: the primary screen).
QPoint LogicalToDevice(QPointF logical, const QScreen* windowScreen = nullptr);

// Qt's own mapping of a device point to its logical global position: by the screen that
// holds it, a point on no screen by windowScreen (null: the primary screen).
QPointF DeviceToLogical(QPoint device, const QScreen* windowScreen = nullptr);

// The desktop of this process, chosen by Qt's platform: the X server through Qt's own
// connection, a Qt screen grab on other platforms, nothing readable on Wayland.
// Created on first use, which must come after the QGuiApplication.
Screen& DesktopScreen();

}  // namespace platform
