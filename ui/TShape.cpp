#include "ui/TShape.h"

#include <QMouseEvent>
#include <QPainter>

QColor ToQColor(core::TColor c, const core::SystemColors& sys) {
    const core::TColor rgb = core::ColorToRGB(c, sys);
    return QColor(core::GetRValue(rgb), core::GetGValue(rgb), core::GetBValue(rgb));
}

TShape::TShape(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TShape::setBrushColor(core::TColor c) {
    if (c == brush_)
        return;
    brush_ = c;
    update();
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
    emit mouseDown(event->button());
    QWidget::mousePressEvent(event);
}
