// A screen of known pixels for the picker tests: by default pixel (x, y) has red x, green y and
// blue 0x80 (both taken modulo 256), so every read shows where it was taken.
#pragma once

#include <QRect>

#include "core/Color.h"
#include "platform/Screen.h"

namespace picker_test {

inline core::TColor PixelColor(QPoint p) {
    return core::RGB(static_cast<std::uint8_t>(p.x()), static_cast<std::uint8_t>(p.y()), 0x80);
}

class FakeScreen : public platform::Screen {
public:
    QRect monitor{0, 0, 200, 150};
    QPoint cursor{100, 75};
    bool readable = true;
    bool failing = false;
    double scale = 1.0;  // device pixels per logical pixel
    int pixelReads = 0;
    int areaReads = 0;
    int areaRequests = 0;
    int cursorQueries = 0;
    QPoint lastPixel;
    core::TColor (*colorAt)(QPoint) = PixelColor;

    bool CanRead() const override { return readable; }
    QPoint CursorPos() override {
        ++cursorQueries;
        return cursor;
    }
    void SetCursorPos(QPoint p) override { cursor = p; }
    QPoint ToDevice(QPointF logical, const QScreen*) const override {
        return QPoint(int(logical.x() * scale), int(logical.y() * scale));
    }
    std::optional<core::TColor> PixelAt(QPoint p) override {
        ++pixelReads;
        lastPixel = p;
        if (failing || !monitor.contains(p))
            return std::nullopt;
        return colorAt(p);
    }
    platform::ScreenArea Area(QPoint centre, QSize size) override {
        ++areaReads;
        const QRect rect = platform::PlaceArea(centre, size, monitor);
        if (failing || rect.isEmpty())
            return {};
        QImage image(rect.size(), QImage::Format_RGB32);
        for (int y = 0; y < rect.height(); ++y) {
            for (int x = 0; x < rect.width(); ++x) {
                const core::TColor c = colorAt(rect.topLeft() + QPoint(x, y));
                image.setPixel(x, y,
                               qRgb(core::GetRValue(c), core::GetGValue(c), core::GetBValue(c)));
            }
        }
        return {image, centre - rect.topLeft()};
    }
    void RequestArea(QPoint centre, QSize size) override {
        ++areaRequests;
        Screen::RequestArea(centre, size);
    }
};

}  // namespace picker_test
