#include "ui/TJvZoom.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <utility>

TJvZoom::TJvZoom(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::CrossCursor);
    // A tab stop, but a click for a pick leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    clock_.start();
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (!pointer_) {
            refresh();
            return;
        }
        // Following the pointer, the timer only takes a frame no move came for, and shows the
        // position the pointer stopped at.
        takeRequested();
        refresh();
        timer_.stop();
    });
}

void TJvZoom::setActive(bool active) {
    if (active == active_)
        return;
    active_ = active;
    if (active_) {
        pointer_.reset();
        refresh(true);
        timer_.start(delay_);
    } else {
        takeRequested();
        timer_.stop();
    }
    update();
}

void TJvZoom::setPixelSource(platform::Screen* source) {
    screen_ = source;
    requestedAt_.reset();
}

void TJvZoom::setDelay(int milliseconds) {
    delay_ = std::max(1, milliseconds);
    if (timer_.isActive() && !pointer_)
        timer_.start(delay_);
}

void TJvZoom::follow(QPoint device, bool now) {
    if (!active_ || !screen().CanRead())
        return;
    pointer_ = device;
    if (now) {
        refresh(true);
        timer_.stop();
        return;
    }
    // The area asked for by an earlier move has come meanwhile: taking it waits for nothing.
    takeRequested();
    const qint64 time = clock_.elapsed();
    if (time >= nextFrame_ && (!hasRead_ || device != readAt_)) {
        // Frames keep to steps of Delay from the first, each with the first move after its
        // time, so that they come every Delay milliseconds on average; after a pause the steps
        // begin anew.
        nextFrame_ = time - nextFrame_ < delay_ ? nextFrame_ + delay_ : time + delay_;
        requestedAt_ = device;
        screen().RequestArea(device, areaSize());
    }
    // The timer stays quiet while the moves come: the next move takes the area asked for, and
    // the first move after the delay asks for the next one. Without moves it does both, half a
    // delay late.
    if (requestedAt_) {
        timer_.start(delay_ / 2);
    } else if (hasRead_ && device == readAt_) {
        timer_.stop();
    } else {
        timer_.start(int(std::max<qint64>(0, nextFrame_ - time)) + delay_ / 2);
    }
}

std::optional<core::TColor> TJvZoom::colorAt(QPoint device) const {
    const QPoint inArea = device - (readAt_ - area_.cursor);
    if (area_.image.isNull() || !area_.image.rect().contains(inArea))
        return std::nullopt;
    const QRgb rgb = area_.image.pixel(inArea);
    return core::RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

void TJvZoom::setCacheOnDeactivate(bool cache) {
    cacheOnDeactivate_ = cache;
    update();
}

void TJvZoom::setZoomLevel(int percent) {
    zoomLevel_ = std::max(1, percent);
    if (active_)
        refresh(true);
}

void TJvZoom::setCrosshair(bool on) {
    crosshair_ = on;
    update();
}

void TJvZoom::setCrosshairSize(int pixels) {
    crosshairSize_ = std::max(0, pixels);
    update();
}

void TJvZoom::setCrosshairColor(const QColor& color) {
    crosshairColor_ = color;
    update();
}

QSize TJvZoom::areaSize() const {
    const int halfWidth = std::max(1, width() / 2 * zoomLevel_ / 100);
    const int halfHeight = std::max(1, height() / 2 * zoomLevel_ / 100);
    return QSize(2 * halfWidth, 2 * halfHeight);
}

void TJvZoom::refresh(bool force) {
    platform::Screen& source = screen();
    if (!source.CanRead())
        return;
    const QPoint cursor = pointer_ ? *pointer_ : source.CursorPos();
    if (!force && hasRead_ && cursor == readAt_)
        return;
    nextFrame_ = clock_.elapsed() + delay_;
    requestedAt_.reset();  // this read supersedes it
    showArea(source.Area(cursor, areaSize()), cursor);
}

void TJvZoom::takeRequested() {
    if (const std::optional<QPoint> at = std::exchange(requestedAt_, std::nullopt))
        showArea(screen().TakeArea(), *at);
}

void TJvZoom::showArea(platform::ScreenArea area, QPoint at) {
    if (area.image.isNull())
        return;
    // Over a plain or repeating area the picture often stays the same: no repaint then.
    const bool same = area.cursor == area_.cursor && area.image == area_.image;
    area_ = std::move(area);
    readAt_ = at;
    hasRead_ = true;
    if (!same)
        update();
    emit areaRead();
}

QImage TJvZoom::shownImage() const {
    return showsImage() ? area_.image : QImage();
}

void TJvZoom::showPicked(core::TColor color) {
    picked_ = QColor(core::GetRValue(color), core::GetGValue(color), core::GetBValue(color));
    update();
}

void TJvZoom::setWaiting(bool waiting) {
    if (waiting == waiting_)
        return;
    waiting_ = waiting;
    setCursor(waiting_ ? Qt::BusyCursor : Qt::CrossCursor);
    update();
}

void TJvZoom::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!screen().CanRead()) {
        paintHint(painter);
    } else if (showsImage()) {
        // Without SmoothPixmapTransform the stretch takes the nearest pixel: crisp blocks,
        // also on a scaled screen where the widget has more device pixels than logical ones.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRectF(rect()), area_.image);
        if (crosshair_)
            paintCrosshair(painter);
    } else {
        painter.fillRect(rect(), palette().window());
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void TJvZoom::mousePressEvent(QMouseEvent* event) {
    emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void TJvZoom::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (event->modifiers() == Qt::NoModifier &&
        (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        emit keyDown();
        return;
    }
    QWidget::keyPressEvent(event);
}

platform::Screen& TJvZoom::screen() const {
    return screen_ ? *screen_ : platform::DesktopScreen();
}

bool TJvZoom::showsImage() const {
    return (active_ || cacheOnDeactivate_) && !area_.image.isNull();
}

void TJvZoom::paintCrosshair(QPainter& painter) const {
    // The centre of the block that shows the cursor's pixel.
    const double blockWidth = double(width()) / area_.image.width();
    const double blockHeight = double(height()) / area_.image.height();
    const QPointF centre((area_.cursor.x() + 0.5) * blockWidth,
                         (area_.cursor.y() + 0.5) * blockHeight);
    const double half = crosshairSize_ / 2.0;
    painter.fillRect(QRectF(centre.x() - half, centre.y() - 0.5, crosshairSize_, 1.0),
                     crosshairColor_);
    painter.fillRect(QRectF(centre.x() - 0.5, centre.y() - half, 1.0, crosshairSize_),
                     crosshairColor_);
}

void TJvZoom::paintHint(QPainter& painter) const {
    if (picked_ && !waiting_) {
        painter.fillRect(rect(), *picked_);
        return;
    }
    painter.fillRect(rect(), palette().window());
    // The cross cursor that the press brings, above the word that says what to do.
    const QColor ink = palette().windowText().color();
    const int x = width() / 2;
    const int y = height() * 3 / 10;
    constexpr int kArm = 6, kGap = 2;
    painter.fillRect(QRect(x - kArm - kGap, y, kArm, 1), ink);
    painter.fillRect(QRect(x + kGap + 1, y, kArm, 1), ink);
    painter.fillRect(QRect(x, y - kArm - kGap, 1, kArm), ink);
    painter.fillRect(QRect(x, y + kGap + 1, 1, kArm), ink);
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRect(0, height() * 3 / 5 - 4, width(), 14), Qt::AlignCenter,
                     waiting_ ? QStringLiteral("Warten") : QStringLiteral("Klicken"));
}
