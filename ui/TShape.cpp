#include "ui/TShape.h"

#include <QAccessible>
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "form/Keyboard.h"

namespace {
const QString kColorFormat = QStringLiteral("application/x-tintalo-color");
const QString kSourceFormat = QStringLiteral("application/x-tintalo-source");
}  // namespace

QColor ToQColor(core::TColor c, const core::SystemColors& sys) {
    const core::TColor rgb = core::ColorToRGB(c, sys);
    return QColor(core::GetRValue(rgb), core::GetGValue(rgb), core::GetBValue(rgb));
}

QMimeData* SwatchMimeData(core::TColor c, const QString& source, const core::SystemColors& sys) {
    auto* data = new QMimeData;
    data->setColorData(ToQColor(c, sys));
    data->setData(kColorFormat, QByteArray::number(c));
    data->setData(kSourceFormat, source.toUtf8());
    return data;
}

bool ReadSwatchMimeData(const QMimeData* data, core::TColor& c, QString& source) {
    if (!data || !data->hasFormat(kColorFormat) || !data->hasFormat(kSourceFormat))
        return false;
    bool ok = false;
    const core::TColor value = data->data(kColorFormat).toInt(&ok);
    if (!ok)
        return false;
    c = value;
    source = QString::fromUtf8(data->data(kSourceFormat));
    return true;
}

// Not marked as painting all its pixels (though it does): Qt cuts the area of each such child
// out of what its siblings below still have to paint, and with dozens of swatches side by side
// those ever finer regions took a third of a megabyte at the first paint.
TShape::TShape(QWidget* parent) : QWidget(parent) {}

void TShape::setBrushColor(core::TColor c) {
    if (c == brush_)
        return;
    const QString oldCode = QAccessible::isActive() ? htmlCode() : QString();
    brush_ = c;
    update();
    // A swatch's HTML code is its accessible text: screen readers hear of the change.
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent changed(this, 0, oldCode, htmlCode());
        QAccessible::updateAccessibility(&changed);
    }
    emit brushColorChanged(c);
}

QString TShape::htmlCode() const {
    return QString::fromStdString(form::CopiedCode(brush_, *sys_));
}

void TShape::setPen(Pen pen) {
    pen_ = pen;
    update();
}

void TShape::setSystemColors(const core::SystemColors& sys) {
    sys_ = &sys;
    update();
}

void TShape::paintEvent(QPaintEvent*) {
    // Whole logical pixels without antialiasing: the frame stays sharp at any screen scale.
    QPainter painter(this);
    QRect fill = rect();
    if (pen_ != Pen::None) {
        painter.fillRect(fill, Qt::black);
        fill.adjust(1, 1, -1, -1);
    }
    painter.fillRect(fill, ToQColor(brush_, *sys_));
}

void TShape::mousePressEvent(QMouseEvent* event) {
    pressAt_ = event->position().toPoint();
    emit mouseDown(event->button());
    QWidget::mousePressEvent(event);
}

void TShape::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    // A plain click stays a click: only a move beyond the drag distance starts a drag.
    if (!dragSource_ || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->position().toPoint() - pressAt_).manhattanLength() <
        QApplication::startDragDistance()) {
        return;
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(SwatchMimeData(brush_, objectName(), *sys_));
    const qreal ratio = devicePixelRatioF();
    QPixmap picture(QSize(16, 16) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::black);
    QPainter(&picture).fillRect(QRect(1, 1, 14, 14), ToQColor(brush_, *sys_));
    drag->setPixmap(picture);
    drag->setHotSpot(QPoint(-4, -4));
    drag->exec(Qt::CopyAction);
}
