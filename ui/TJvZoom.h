// The magnifier of the eyedropper: shows the screen around the cursor, enlarged.
//
// While Active, a timer of Delay milliseconds reads the screen area around the cursor whenever
// the cursor has moved and stretches it over the control without smoothing, so that every
// screen pixel is a crisp block; a cross marks the cursor's pixel. The timer runs only while
// the magnifier is active. Once told where the pointer is (follow()), the magnifier asks the
// desktop no more for it: the first move after Delay milliseconds asks for the area around the
// pointer, and the next move shows it, so that a frame costs neither a wake-up nor a wait of
// its own; a timer shows the last position once the pointer stands still. Inactive, it shows
// its last image if CacheOnDeactivate is set, otherwise only its background. Where the screen
// cannot be read (Wayland) it says so: it shows the cross of the cursor and "Klicken", while
// the desktop's picker is open "Warten" and the busy cursor, and after a pick the picked
// colour.
#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "platform/Screen.h"
#include "ui/Accessibility.h"

class QPainter;

class TJvZoom : public QWidget, public ui::AccessibleTraits {
    Q_OBJECT
    Q_PROPERTY(bool Active READ active WRITE setActive)
    Q_PROPERTY(bool CacheOnDeactivate READ cacheOnDeactivate WRITE setCacheOnDeactivate)
    Q_PROPERTY(int ZoomLevel READ zoomLevel WRITE setZoomLevel)
    Q_PROPERTY(int Delay READ delay WRITE setDelay)
    Q_PROPERTY(bool Crosshair READ crosshair WRITE setCrosshair)
    Q_PROPERTY(int CrosshairSize READ crosshairSize WRITE setCrosshairSize)
    Q_PROPERTY(QColor CrosshairColor READ crosshairColor WRITE setCrosshairColor)

public:
    explicit TJvZoom(QWidget* parent = nullptr);

    // Where the pixels come from; null (the default) means the desktop.
    void setPixelSource(platform::Screen* source);
    platform::Screen* pixelSource() const { return screen_; }

    bool active() const { return active_; }
    // Activating shows the area around the cursor at once and starts the timer;
    // deactivating stops it.
    void setActive(bool active);
    bool cacheOnDeactivate() const { return cacheOnDeactivate_; }
    void setCacheOnDeactivate(bool cache);
    int zoomLevel() const { return zoomLevel_; }
    void setZoomLevel(int percent);
    int delay() const { return delay_; }
    void setDelay(int milliseconds);
    bool crosshair() const { return crosshair_; }
    void setCrosshair(bool on);
    int crosshairSize() const { return crosshairSize_; }
    void setCrosshairSize(int pixels);
    QColor crosshairColor() const { return crosshairColor_; }
    void setCrosshairColor(const QColor& color);

    // Screen pixels shown: twice (width / 2 * ZoomLevel / 100) by twice
    // (height / 2 * ZoomLevel / 100), so 24 x 22 for 49 x 44 at 50.
    QSize areaSize() const;
    // One frame: reads the area around the cursor if the cursor has moved since the last
    // successful read (always with force). A failed read keeps the previous image.
    void refresh(bool force = false);
    // The pointer is at the device pixel `device` (known from a pointer event, or put there by
    // the program). Until the magnifier is next activated, frames centre on this position and
    // the desktop is not asked for the cursor. Once Delay has passed since the last frame, the
    // area is asked for now and shown with the next move (or the timer); with `now` (a step of
    // the keyboard) it is read and shown at once. Ignored while inactive.
    void follow(QPoint device, bool now = false);
    // The colour of the device pixel `device` in the last area read, if it lies in it.
    std::optional<core::TColor> colorAt(QPoint device) const;
    // The area shown, or a null image while only the background shows.
    QImage shownImage() const;
    // The last area read, kept also while the background shows.
    const platform::ScreenArea& lastArea() const { return area_; }
    // Where the screen cannot be read: shows color, a colour the desktop picked, instead of
    // the hint.
    void showPicked(core::TColor color);
    // Where the screen cannot be read: true while the desktop's picker has a pick of ours.
    void setWaiting(bool waiting);
    bool waiting() const { return waiting_; }

signals:
    // A mouse button went down on the magnifier (position in its own coordinates).
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    // Space or Enter went down on the magnifier, which Tab reaches.
    void keyDown();
    // A frame read the area anew (lastArea()); what else shows the screen updates with it, so
    // that the window repaints once per frame.
    void areaRead();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    platform::Screen& screen() const;
    bool showsImage() const;
    void paintCrosshair(QPainter& painter) const;
    void paintHint(QPainter& painter) const;
    void takeRequested();
    void showArea(platform::ScreenArea area, QPoint at);

    platform::Screen* screen_ = nullptr;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 nextFrame_ = 0;  // when a move may ask for the next frame, in ms of clock_
    int delay_ = 50;
    std::optional<QPoint> pointer_;      // where follow() put the pointer since the activation
    std::optional<QPoint> requestedAt_;  // centre of the area asked for and not yet taken
    bool active_ = false;
    bool cacheOnDeactivate_ = false;
    int zoomLevel_ = 50;
    bool crosshair_ = true;
    int crosshairSize_ = 20;
    QColor crosshairColor_ = Qt::black;
    platform::ScreenArea area_;
    QPoint readAt_;
    bool hasRead_ = false;
    std::optional<QColor> picked_;
    bool waiting_ = false;
};
