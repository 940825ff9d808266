#include "platform/AppIcon.h"

#include <QIconEngine>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>

#include "platform/Picture.h"

namespace platform {
namespace {

// Drawn on a 64 x 64 grid, like the SVG file. The wheel's twelve hues start at the top
// and run clockwise.
constexpr std::array<QRgb, 12> kHues = {0xF22424, 0xF28B24, 0xF2F224, 0x8BF224, 0x24F224, 0x24F28B,
                                        0x24F2F2, 0x248BF2, 0x2424F2, 0x8B24F2, 0xF224F2, 0xF2248B};
constexpr QPointF kCentre(32, 32);
constexpr qreal kOuter = 29;
constexpr qreal kInner = 13;
const QColor kDark(0x30, 0x30, 0x30);
const QColor kEdge(0, 0, 0, 64);

void drawWheel(QPainter& p) {
    const QRectF outer(kCentre.x() - kOuter, kCentre.y() - kOuter, 2 * kOuter, 2 * kOuter);
    const QRectF inner(kCentre.x() - kInner, kCentre.y() - kInner, 2 * kInner, 2 * kInner);
    for (int i = 0; i < int(kHues.size()); ++i) {
        const qreal start = 75 - 30 * i;  // degrees counter-clockwise from three o'clock
        QPainterPath sector;
        sector.arcMoveTo(outer, start);
        sector.arcTo(outer, start, 30);
        sector.arcTo(inner, start + 30, -30);
        sector.closeSubpath();
        const QColor hue = QColor::fromRgb(kHues[i]);
        p.setPen(QPen(hue, 0.6, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));  // hides seams
        p.setBrush(hue);
        p.drawPath(sector);
    }
    p.setPen(QPen(kEdge, 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(kCentre, kOuter, kOuter);
    p.setBrush(Qt::white);
    p.drawEllipse(kCentre, kInner, kInner);
}

// The eyedropper, along the diagonal from lower left (tip) to upper right (bulb).
void drawEyedropper(QPainter& p) {
    p.save();
    p.translate(kCentre);
    p.rotate(-45);
    p.setPen(Qt::NoPen);
    p.setBrush(kDark);
    p.drawPolygon(QPolygonF({QPointF(-27, 0), QPointF(-19, -2.5), QPointF(-19, 2.5)}));
    p.setPen(QPen(kDark, 2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(-19, -3.5, 28, 7));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(kHues[7]));
    p.drawRect(QRectF(-18, -2.5, 12, 5));
    p.setBrush(kDark);
    p.drawRoundedRect(QRectF(9, -6.5, 4, 13), 1, 1);
    p.drawRoundedRect(QRectF(13, -5.5, 15, 11), 5.5, 5.5);
    p.restore();
}

void drawIcon(QPainter& painter, const QRect& rect) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(rect.width(), rect.height());
    painter.translate(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2);
    painter.scale(side / 64, side / 64);
    drawWheel(painter);
    drawEyedropper(painter);
    painter.restore();
}

class AppIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        drawIcon(*painter, rect);
    }

    // QIcon asks for the size in device pixels, so every scale gets its own picture.
    // Each size is made once: a window being created asks for every size twice.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        for (const QPixmap& made : made_) {
            if (made.size() == size)
                return made;
        }
        QPixmap pixmap;
        if (size.width() == size.height()) {
            pixmap =
                QPixmap::fromImage(BuiltInPicture(QStringLiteral("AppIcon%1").arg(size.width())));
        }
        if (pixmap.size() != size) {
            pixmap = QPixmap(size);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        }
        made_.append(pixmap);
        return pixmap;
    }

    // The sizes handed to window managers, which take a list of bitmaps.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32),
                QSize(48, 48), QSize(64, 64), QSize(128, 128)};
    }

    QIconEngine* clone() const override { return new AppIconEngine; }
    QString key() const override { return QStringLiteral("TintaloAppIcon"); }

private:
    QList<QPixmap> made_;
};

}  // namespace

QIcon AppIcon() {
    return QIcon(new AppIconEngine);
}

QImage DrawAppIcon(int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawIcon(painter, image.rect());
    return image;
}

}  // namespace platform
