#include "ui/Eyedropper.h"

#include <QGuiApplication>
#include <utility>

#include "platform/WaylandWindow.h"
#include "ui/Guard.h"

Eyedropper::Eyedropper(TJvZoom* zoom, Hooks hooks, platform::Screen* screen,
                       platform::PortalColorPicker* portal)
    : zoom_(zoom), hooks_(std::move(hooks)), screen_(screen), portal_(portal) {
    zoom_->setPixelSource(screen_);
    QObject::connect(zoom_, &TJvZoom::areaRead, &receiver_,
                     [this] { ui::Guard([this] { showFrame(); }); });
}

Eyedropper::~Eyedropper() {
    if (picking_)
        capture(false);
}

void Eyedropper::press(Qt::MouseButton button) {
    if (button != Qt::LeftButton)
        return;
    if (!screen().CanRead()) {
        askPortal();
        return;
    }
    zoom_->setActive(true);
    zoom_->setCacheOnDeactivate(true);
    picking_ = true;
    picked_.reset();
    pointer_.reset();
    before_ = hooks_.currentColor ? std::optional(hooks_.currentColor()) : std::nullopt;
    capture(true);
}

void Eyedropper::pressKey() {
    press(Qt::LeftButton);
    if (!picking_)
        return;
    ledByKeyboard_ = true;
    // The activation's frame was read around the cursor: it has the colour under it.
    pointer_ = screen().CursorPos();
    zoom_->follow(*pointer_);
    showFrame();
}

void Eyedropper::move(QPointF globalPosition, bool buttonHeld) {
    if (!picking_)
        return;
    if (!buttonHeld && !ledByKeyboard_) {
        captureLost();
        return;
    }
    // No read here: the magnifier's next frame reads the area around the pointer, and the
    // swatch takes its colour from it, so that both repaint together once per frame.
    pointer_ = screen().ToDevice(globalPosition, zoom_->window()->screen());
    zoom_->follow(*pointer_);
}

void Eyedropper::showFrame() {
    if (!picking_ || !pointer_)
        return;
    show(zoom_->colorAt(*pointer_));
}

void Eyedropper::show(std::optional<core::TColor> color) {
    // An unchanged colour is already on the swatch: no repaint while the pointer crosses a
    // plain area.
    if (!color || color == picked_)
        return;
    picked_ = color;
    hooks_.setSwatch(*color);
}

void Eyedropper::stop() {
    zoom_->setActive(false);
    capture(false);
    picking_ = false;
    ledByKeyboard_ = false;
}

void Eyedropper::release() {
    const bool wasPicking = picking_;
    stop();
    // The colour taken is read afresh under the pointer: the swatch shows the last frame,
    // which may be older than the last move. If that read fails, the swatch's colour is taken.
    if (wasPicking && pointer_)
        show(screen().PixelAt(*pointer_));
    pointer_.reset();
    const std::optional<core::TColor> color = std::exchange(picked_, std::nullopt);
    // Without a successful read the swatch still shows the current colour: nothing to set.
    if (color)
        hooks_.setColor(*color);
}

void Eyedropper::captureLost() {
    if (picking_)
        release();
}

void Eyedropper::cancel() {
    if (!picking_)
        return;
    stop();
    pointer_.reset();
    // The swatch shows what it showed before the pick; the displays never changed.
    if (std::exchange(picked_, std::nullopt) && before_)
        hooks_.setSwatch(*before_);
}

bool Eyedropper::key(int key, Qt::KeyboardModifiers modifiers) {
    if (!picking_)
        return false;
    const int step = modifiers & Qt::ShiftModifier ? 10 : 1;
    QPoint delta;
    switch (key) {
        case Qt::Key_Escape:
            cancel();
            return true;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A pick led by the mouse ends with its button.
            if (ledByKeyboard_)
                release();
            return true;
        case Qt::Key_Left:
            delta = {-step, 0};
            break;
        case Qt::Key_Right:
            delta = {step, 0};
            break;
        case Qt::Key_Up:
            delta = {0, -step};
            break;
        case Qt::Key_Down:
            delta = {0, step};
            break;
        default:
            return true;
    }
    // The frame is shown at once, and the swatch with it: no move event may follow (at the
    // edge of the screen), and the user waits for this one pixel.
    platform::Screen& source = screen();
    const QPoint target = source.CursorPos() + delta;
    source.SetCursorPos(target);
    pointer_ = target;
    zoom_->follow(target, true);
    return true;
}

platform::Screen& Eyedropper::screen() const {
    return screen_ ? *screen_ : platform::DesktopScreen();
}

platform::PortalColorPicker& Eyedropper::portal() {
    if (!portal_) {
        ownPortal_ = std::make_unique<platform::PortalColorPicker>();
        portal_ = ownPortal_.get();
    }
    if (!portalConnected_) {
        portalConnected_ = true;
        // The answers come from the event loop, like the window's own events: they run at the
        // same boundary, so a failing cascade stops there as it does on the mouse's path.
        QObject::connect(portal_, &platform::PortalColorPicker::picked, &receiver_,
                         [this](core::TColor color) {
                             ui::Guard([&] {
                                 zoom_->setWaiting(false);
                                 zoom_->showPicked(color);
                                 hooks_.setColor(color);
                             });
                         });
        QObject::connect(portal_, &platform::PortalColorPicker::failed, &receiver_,
                         [this](const QString& message) {
                             zoom_->setWaiting(false);
                             showMessage(message);
                         });
        QObject::connect(portal_, &platform::PortalColorPicker::cancelled, &receiver_,
                         [this] { zoom_->setWaiting(false); });
    }
    return *portal_;
}

void Eyedropper::askPortal() {
    platform::PortalColorPicker& picker = portal();
    if (picker.busy()) {
        showMessage(platform::PickPendingMessage());
        return;
    }
    zoom_->setWaiting(picker.pick(platform::PortalParentHandle(zoom_->window()->windowHandle())));
}

void Eyedropper::capture(bool on) {
    QWidget* window = zoom_->window();
    if (hooks_.capture) {
        hooks_.capture(on);
    } else {
        // Tracking lets moves without a held button through: the release went elsewhere.
        window->setMouseTracking(on);
        if (on) {
            window->grabMouse();
            window->grabKeyboard();
        } else {
            window->releaseKeyboard();
            window->releaseMouse();
        }
    }
}

void Eyedropper::showMessage(const QString& text) {
    if (hooks_.showMessage) {
        hooks_.showMessage(text);
    } else {
        ui::Report(text);
    }
}
