/*
 * Paints the window's picture controls and button icons, choosing between a stored picture and a
 * drawing function. TImage asks WholePixelRatio() how its painter maps to the device, keeps the
 * matching StoredPicture() in picture_ and shows it when it has the control's size, else runs its
 * drawing. PaintedIconEngine makes the same choice for icons by pixel size, taking its drawing and
 * name from the kIcons table. TImage::drawn() and DrawButtonIcon() bypass the stored pictures and
 * give the bare drawing.
 */
#include "ui/Pictures.h"

#include <QIconEngine>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "platform/Picture.h"

namespace {

// Device pixels per logical pixel where the painter maps logical pixels onto whole device
// pixels without turning or shifting them by a fraction; 0 otherwise.
qreal WholePixelRatio(const QPainter& painter) {
    const QTransform t = painter.deviceTransform();
    // Sizes beyond 1 and 2 pass through as well: a 1.5 screen gives 1.5, for which StoredPicture()
    // has nothing, so the control is drawn. A shift of half a device pixel gives 0, since a
    // picture painted there would be blurred.
    if (t.type() > QTransform::TxScale || t.m11() != t.m22() || t.dx() != std::floor(t.dx()) ||
        t.dy() != std::floor(t.dy())) {
        return 0;
    }
    return t.m11();
}

}  // namespace

QImage StoredPicture(const QString& name, qreal ratio) {
    // This also takes the 0 of WholePixelRatio(), so callers need only test for a null image.
    if (ratio != 1 && ratio != 2)
        return {};
    QImage image = platform::BuiltInPicture(QStringLiteral("%1@%2x").arg(name).arg(int(ratio)));
    image.setDevicePixelRatio(ratio);
    return image;
}

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::setDrawing(Drawing drawing) {
    drawing_ = std::move(drawing);
    update();
}

void TImage::paintEvent(QPaintEvent*) {
    // Without a drawing nothing is painted, not even a stored picture.
    if (!drawing_)
        return;
    QPainter painter(this);
    const qreal ratio = WholePixelRatio(painter);
    // The picture is loaded only when the ratio changes, for instance when the window moves to
    // another screen. The object name is read at that moment, so it must be set before the first
    // paint.
    if (ratio != ratio_) {
        ratio_ = ratio;
        picture_ = StoredPicture(objectName(), ratio);
    }
    // The sizes compared are logical: a 200 x 40 pixel picture at ratio 2 fits a control of 100 x
    // 20. A control of any other size gets the drawing, so a picture is never stretched.
    if (!drawingItself_ && !picture_.isNull() && picture_.deviceIndependentSize() == QSizeF(size()))
        painter.drawImage(QPointF(0, 0), picture_);
    else
        drawing_(painter, *this);
}

QImage TImage::drawn(qreal ratio) {
    // Drawn where the control stands in its window: gradients come out a little differently
    // at other places.
    const QPoint at = mapTo(window(), QPoint(0, 0));
    // The image reaches from the window's origin to the control's far corner. With the control at
    // (10, 20), 100 x 30 in size and ratio 2, it is 220 x 100 pixels, and the part copied out
    // below is 200 x 60 at (20, 40).
    QImage image(QSize(at.x() + width(), at.y() + height()) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(palette().color(QPalette::Window));
    // render() calls paintEvent() before it returns. The flag makes that paint skip the stored
    // picture, which would otherwise come back in place of the drawing.
    drawingItself_ = true;
    // DrawChildren alone leaves out the widget's background, which the fill above has already
    // supplied.
    render(&image, at, QRegion(), QWidget::DrawChildren);
    drawingItself_ = false;
    QImage picture = image.copy(QRect(at * ratio, size() * ratio));
    picture.setDevicePixelRatio(ratio);
    return picture;
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the widget that got the press, even when the mouse has left it, so
    // dragging off the control before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    QWidget::mouseReleaseEvent(event);
}

TImage::Drawing TitleDrawing(const QString& title) {
    // The title is captured by value because the drawing is kept and run long after this call.
    return [title](QPainter& painter, const QWidget& image) {
        const QRect rect = image.rect();
        const QPalette& pal = image.palette();
        QFont font = painter.font();
        font.setPixelSize(9);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(pal.color(QPalette::WindowText));
        QRect bounds;
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title,
                         &bounds);
        const int ruleLeft = bounds.right() + 5;
        // A title that fills the control leaves no room and gets no rule. Otherwise the rule
        // includes the last pixel column, hence the + 1: from 45 to a right edge of 99 it is 55
        // wide.
        if (ruleLeft < rect.right()) {
            painter.fillRect(QRect(ruleLeft, rect.center().y(), rect.right() - ruleLeft + 1, 1),
                             pal.color(QPalette::Mid));
        }
    };
}

TImage::Drawing WebButtonDrawing() {
    return [](QPainter& painter, const QWidget& image) {
        const QRect rect = image.rect();
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient background(rect.topLeft(), rect.bottomLeft());
        background.setColorAt(0, QColor(0x2B, 0x4F, 0x81));
        background.setColorAt(1, QColor(0x17, 0x2E, 0x52));
        painter.setPen(Qt::NoPen);
        painter.setBrush(background);
        painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);

        // A small fan of colours beside the name.
        const QColor fan[] = {0xE0403A, 0xF0A030, 0xF0E040, 0x50C050, 0x3A90E0, 0x9050D0};
        for (int i = 0; i < 6; ++i) {
            painter.setBrush(fan[i]);
            painter.drawRect(QRectF(7, 8 + 5 * i, 8, 5));
        }

        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(14);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(20, 5, rect.width() - 24, 18), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("Tintalo"));
        // The largest size up to 10 pixels at which the line fits.
        const QString offer = QStringLiteral("Werkzeuge für Webdesigner");
        const QRect line(20, 23, rect.width() - 22, 18);
        font.setBold(false);
        // If the line fits at no size, the loop ends with the font at 7 pixels, the last size
        // tried.
        for (int size = 10; size > 6; --size) {
            font.setPixelSize(size);
            if (QFontMetrics(font).horizontalAdvance(offer) <= line.width())
                break;
        }
        painter.setFont(font);
        painter.setPen(QColor(0xD8, 0xE4, 0xF4));
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, offer);
    };
}

namespace {

using IconDrawing = void (*)(QPainter& painter);

// Paints an icon in a 16 x 16 design space, scaled to the rectangle.
void PaintIcon(IconDrawing drawing, QPainter& painter, const QRect& rect, QIcon::Mode mode) {
    // The painter may belong to the caller, as in PaintedIconEngine::paint(), so scale, opacity,
    // pen and brush must be put back afterwards.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect.topLeft());
    painter.scale(rect.width() / 16.0, rect.height() / 16.0);
    if (mode == QIcon::Disabled)
        painter.setOpacity(0.4);
    drawing(painter);
    painter.restore();
}

QImage DrawnIcon(IconDrawing drawing, int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before the icon is painted over it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PaintIcon(drawing, painter, image.rect(), QIcon::Normal);
    return image;
}

// Draws an icon at whatever size is asked for; at 16 and 32 device pixels (screen scales 1
// and 2) an enabled icon is its picture.
class PaintedIconEngine : public QIconEngine {
public:
    PaintedIconEngine(IconDrawing drawing, QString name)
        : drawing_(drawing), name_(std::move(name)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        PaintIcon(drawing_, *painter, rect, mode);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // The size counts device pixels, so width 16 selects the @1x picture and 32 the @2x one.
        // Disabled icons always go on to the drawing, which fades them.
        if (mode != QIcon::Disabled && size.width() == size.height() &&
            (size.width() == 16 || size.width() == 32)) {
            QImage picture = StoredPicture(name_, size.width() / 16);
            // This rejects a missing picture too, as a null image has size 0 x 0.
            if (picture.size() == size) {
                // Ratio 1 makes the result count 32 pixels as 32, like the pixmap drawn below;
                // left at 2 it would pass for 16.
                picture.setDevicePixelRatio(1);
                return QPixmap::fromImage(picture);
            }
        }
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return pixmap;
    }

    // QIcon calls this when a shared icon has to be separated; the caller owns the new engine.
    QIconEngine* clone() const override { return new PaintedIconEngine(drawing_, name_); }

private:
    IconDrawing drawing_;
    QString name_;
};

// Edges lie on half units so that a pen one unit wide covers whole pixels at 16 x 16. For a sheet
// from 1.5 to 11.5 the text lines fall at y = 4, 6, 8 and 10.
void DrawSheet(QPainter& p, QRectF r) {
    p.setPen(QPen(QColor(0x44, 0x44, 0x44), 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QPen(QColor(0x88, 0x99, 0xAA), 1));
    for (qreal y = r.top() + 2.5; y < r.bottom() - 1; y += 2) {
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
    }
}

void DrawCopy(QPainter& p) {
    DrawSheet(p, QRectF(1.5, 1.5, 8, 10));
    // Painted second, so that it covers the corner of the sheet behind it.
    DrawSheet(p, QRectF(6.5, 4.5, 8, 10));
}

void DrawCopyAndClose(QPainter& p) {
    DrawSheet(p, QRectF(1.5, 1.5, 8, 10));
    DrawSheet(p, QRectF(5.5, 3.5, 8, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC8, 0x30, 0x28));
    // The disc is centred on (12, 12), and the cross runs 1.6 units from there each way.
    p.drawEllipse(QRectF(8.5, 8.5, 7, 7));
    p.setPen(QPen(Qt::white, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.4, 10.4), QPointF(13.6, 13.6));
    p.drawLine(QPointF(13.6, 10.4), QPointF(10.4, 13.6));
}

void DrawColorDialog(QPainter& p) {
    const QColor colors[] = {0xE0403A, 0xF0C030, 0x40B050, 0x3A80E0};
    for (int i = 0; i < 4; ++i) {
        p.setPen(QPen(QColor(0x33, 0x33, 0x33), 0.8));
        p.setBrush(colors[i]);
        // The remainder gives the column and the quotient the row: i = 2 lands at (1.5, 8.5), the
        // lower left.
        p.drawRect(QRectF(1.5 + 7 * (i % 2), 1.5 + 7 * (i / 2), 6, 6));
    }
}

void DrawSave(QPainter& p) {
    p.setPen(QPen(QColor(0x22, 0x33, 0x55), 1));
    p.setBrush(QColor(0x3A, 0x6E, 0xB8));
    QPainterPath body;
    body.moveTo(1.5, 1.5);
    body.lineTo(12.5, 1.5);
    body.lineTo(14.5, 3.5);
    body.lineTo(14.5, 14.5);
    body.lineTo(1.5, 14.5);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(0xDD, 0xDD, 0xDD));
    p.drawRect(QRectF(3.5, 9.5, 9, 5));
}

struct IconRow {
    ButtonPicture picture;
    const char* name;  // of its pictures
    IconDrawing drawing;
};

// Icon() searches by the picture field, so the order is free except that the first row is also the
// fallback. A new ButtonPicture needs a row here, or it shows the copy icon.
constexpr IconRow kIcons[] = {
    {ButtonPicture::Copy, "IconCopy", DrawCopy},
    {ButtonPicture::CopyAndClose, "IconCopyAndClose", DrawCopyAndClose},
    {ButtonPicture::ColorDialog, "IconColorDialog", DrawColorDialog},
    {ButtonPicture::Save, "IconSave", DrawSave},
};

const IconRow& Icon(ButtonPicture picture) {
    for (const IconRow& row : kIcons) {
        if (row.picture == picture)
            return row;
    }
    return kIcons[0];
}

}  // namespace

QIcon ButtonIcon(ButtonPicture picture) {
    // Always our own pictures: the two copy buttons look alike on every desktop, and
    // looking up the desktop's icon theme would load its icon and image plugins at start.
    const IconRow& row = Icon(picture);
    // QIcon takes ownership of the engine.
    return QIcon(new PaintedIconEngine(row.drawing, QString::fromLatin1(row.name)));
}

QString ButtonIconName(ButtonPicture picture) {
    // The bare name, without the @1x or @2x that StoredPicture() appends.
    return QString::fromLatin1(Icon(picture).name);
}

QImage DrawButtonIcon(ButtonPicture picture, int side) {
    return DrawnIcon(Icon(picture).drawing, side);
}
