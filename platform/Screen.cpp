#include "platform/Screen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/XcbScreen.h"

namespace platform {

namespace {

// A logical coordinate that came from a device pixel can miss it by a rounding error
// (101 / 1.5 * 1.5); this much is forgiven before flooring.
constexpr double kRoundingSlack = 1e-4;

int FloorToPixel(double v) {
    return static_cast<int>(std::floor(v + kRoundingSlack));
}

QRect DeviceGeometry(const QScreen* screen) {
    // Qt keeps a screen's top-left corner in device pixels and scales only its size.
    const QRect logical = screen->geometry();
    const qreal dpr = screen->devicePixelRatio();
    return QRect(logical.topLeft(),
                 QSize(qRound(logical.width() * dpr), qRound(logical.height() * dpr)));
}

int DistanceSquared(QPoint p, QRect r) {
    const int dx = p.x() < r.left() ? r.left() - p.x() : std::max(0, p.x() - r.right());
    const int dy = p.y() < r.top() ? r.top() - p.y() : std::max(0, p.y() - r.bottom());
    return dx * dx + dy * dy;
}

// The Qt screen whose rectangle (device or logical) holds p, else the nearest one.
template <class RectOf>
QScreen* ScreenNear(QPoint p, RectOf rectOf) {
    QScreen* best = nullptr;
    int bestDistance = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const int distance = DistanceSquared(p, rectOf(screen));
        if (!best || distance < bestDistance) {
            best = screen;
            bestDistance = distance;
        }
    }
    return best;
}

// Reads through QScreen::grabWindow: the portable way, used where there is no X server.
class QtScreen : public Screen {
public:
    bool CanRead() const override {
        return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    }

    QPoint CursorPos() override { return LogicalToDevice(QCursor::pos()); }

    void SetCursorPos(QPoint p) override {
        QScreen* screen = ScreenNear(p, DeviceGeometry);
        if (!screen)
            return;
        // The logical point nearest to the middle of the device pixel.
        const QPointF origin = screen->geometry().topLeft();
        const QPointF middle = QPointF(p) + QPointF(0.5, 0.5);
        QCursor::setPos(screen,
                        (origin + (middle - origin) / screen->devicePixelRatio()).toPoint());
    }

    QPoint ToDevice(QPointF logical, const QScreen* windowScreen) const override {
        return LogicalToDevice(logical, windowScreen);
    }

    std::optional<core::TColor> PixelAt(QPoint p) override {
        const ScreenArea area = Area(p, QSize(1, 1));
        if (area.image.isNull())
            return std::nullopt;
        const QRgb rgb = area.image.pixel(0, 0);
        return core::RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
    }

    ScreenArea Area(QPoint centre, QSize size) override {
        if (!CanRead())
            return {};
        QScreen* screen = ScreenNear(centre, DeviceGeometry);
        if (!screen)
            return {};
        const QRect device = DeviceGeometry(screen);
        const QRect rect = PlaceArea(centre, size, device);
        if (rect.isEmpty())
            return {};
        // grabWindow takes logical coordinates relative to the screen and returns device
        // pixels; grab the logical pixels that cover rect and cut rect out of them.
        const qreal dpr = screen->devicePixelRatio();
        const int left = static_cast<int>(std::floor((rect.left() - device.left()) / dpr));
        const int top = static_cast<int>(std::floor((rect.top() - device.top()) / dpr));
        const int right = static_cast<int>(std::ceil((rect.right() + 1 - device.left()) / dpr));
        const int bottom = static_cast<int>(std::ceil((rect.bottom() + 1 - device.top()) / dpr));
        const QImage grabbed =
            screen->grabWindow(0, left, top, right - left, bottom - top).toImage();
        const QPoint offset(rect.left() - device.left() - qRound(left * dpr),
                            rect.top() - device.top() - qRound(top * dpr));
        if (grabbed.isNull() || !grabbed.rect().contains(QRect(offset, rect.size())))
            return {};
        return {grabbed.copy(QRect(offset, rect.size())).convertToFormat(QImage::Format_RGB32),
                centre - rect.topLeft()};
    }
};

}  // namespace

QRect PlaceArea(QPoint centre, QSize size, QRect bounds) {
    const int width = std::min(size.width(), bounds.width());
    const int height = std::min(size.height(), bounds.height());
    if (width <= 0 || height <= 0)
        return {};
    const int left =
        std::clamp(centre.x() - size.width() / 2, bounds.left(), bounds.right() + 1 - width);
    const int top =
        std::clamp(centre.y() - size.height() / 2, bounds.top(), bounds.bottom() + 1 - height);
    return QRect(left, top, width, height);
}

QRect MonitorAt(QPoint p) {
    QScreen* screen = ScreenNear(p, DeviceGeometry);
    return screen ? DeviceGeometry(screen) : QRect();
}

QPoint LogicalToDevice(QPointF logical, const QScreen* windowScreen) {
    // Qt keeps a screen's origin in device pixels and scales the offset from it.
    const auto scaledBy = [logical](const QScreen* s) {
        const QPointF origin = s->geometry().topLeft();
        const QPointF device = origin + (logical - origin) * s->devicePixelRatio();
        return QPoint(FloorToPixel(device.x()), FloorToPixel(device.y()));
    };
    const QPoint floored(static_cast<int>(std::floor(logical.x())),
                         static_cast<int>(std::floor(logical.y())));
    const QList<QScreen*> screens = QGuiApplication::screens();
    // A screen that would have given this position: its scaling lands on itself, the one
    // that holds the logical position first.
    std::optional<QPoint> onAScreen;
    for (const QScreen* s : screens) {
        const QPoint device = scaledBy(s);
        if (!DeviceGeometry(s).contains(device))
            continue;
        if (s->geometry().contains(floored))
            return device;
        onAScreen = onAScreen.value_or(device);
    }
    if (onAScreen)
        return *onAScreen;
    const QScreen* scaling = windowScreen ? windowScreen : QGuiApplication::primaryScreen();
    return scaling ? scaledBy(scaling) : floored;
}

QPointF DeviceToLogical(QPoint device, const QScreen* windowScreen) {
    const QScreen* scaling = windowScreen ? windowScreen : QGuiApplication::primaryScreen();
    for (const QScreen* s : QGuiApplication::screens()) {
        if (DeviceGeometry(s).contains(device))
            scaling = s;
    }
    if (!scaling)
        return device;
    const QPointF origin = scaling->geometry().topLeft();
    return origin + (QPointF(device) - origin) / scaling->devicePixelRatio();
}

Screen& DesktopScreen() {
    static const std::unique_ptr<Screen> screen = []() -> std::unique_ptr<Screen> {
        if (auto x11 = XcbScreen::FromApplication())
            return x11;
        return std::make_unique<QtScreen>();
    }();
    return *screen;
}

}  // namespace platform
