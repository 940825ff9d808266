/*
 * Carries a colour pick between the main window's input and `pick_`, which acts back on the
 * magnifier, the screen and the hooks through the nested Device. Where the screen cannot be read,
 * a press goes to the portal instead; its answer comes later as a signal and sets the colour
 * without passing through `pick_`. Positions inside the pick are device pixels, and they are
 * converted at the border to Qt's logical ones.
 */
#include "ui/Eyedropper.h"

#include <QGuiApplication>
#include <utility>

#include "platform/WaylandWindow.h"
#include "ui/Guard.h"

namespace {

QPoint ToQt(form::PickPoint p) {
    return {p.x, p.y};
}

}  // namespace

Eyedropper::Eyedropper(TJvZoom* zoom, Hooks hooks, platform::Screen* screen,
                       platform::PortalColorPicker* portal)
    : zoom_(zoom), hooks_(std::move(hooks)), screen_(screen), portal_(portal) {
    zoom_->setPixelSource(screen_);
    QObject::connect(zoom_, &TJvZoom::areaRead, &receiver_,
                     [this] { ui::Guard([this] { pick_.FrameShown(); }); });
}

Eyedropper::~Eyedropper() {
    // A running pick holds the window's mouse and keyboard. They are given back here, because
    // nothing else would do it once this object is gone.
    if (pick_.Picking())
        capture(false);
}

void Eyedropper::press(Qt::MouseButton button) {
    if (button != Qt::LeftButton)
        return;
    // Only a fresh start can fall to the portal: a pick already running gets the press whatever
    // CanRead() says.
    if (!pick_.Picking() && !screen().CanRead()) {
        askPortal();
        return;
    }
    pick_.PressOnMagnifier();
}

void Eyedropper::pressKey() {
    if (!screen().CanRead()) {
        askPortal();
        return;
    }
    pick_.PressKey();
}

void Eyedropper::pressDuringPick() {
    pick_.Press();
}

void Eyedropper::move(QPointF globalPosition, bool buttonHeld) {
    if (!pick_.Picking())
        return;
    // The pick counts in device pixels, so Qt's logical position is converted with the screen the
    // window is on. OnMagnifier() goes the opposite way with the same screen.
    const QPoint p = screen().ToDevice(globalPosition, zoom_->window()->screen());
    pick_.Move({p.x(), p.y()}, buttonHeld);
}

void Eyedropper::release() {
    pick_.Release();
}

void Eyedropper::captureLost() {
    pick_.CaptureLost();
}

void Eyedropper::cancel() {
    pick_.Cancel();
}

bool Eyedropper::key(int key, Qt::KeyboardModifiers modifiers) {
    // A key not listed below still reaches the pick, as Other; the pick's answer alone tells the
    // caller whether the key was taken.
    form::PickKey which = form::PickKey::Other;
    switch (key) {
        case Qt::Key_Escape:
            which = form::PickKey::Escape;
            break;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            which = form::PickKey::Take;
            break;
        case Qt::Key_Left:
            which = form::PickKey::Left;
            break;
        case Qt::Key_Right:
            which = form::PickKey::Right;
            break;
        case Qt::Key_Up:
            which = form::PickKey::Up;
            break;
        case Qt::Key_Down:
            which = form::PickKey::Down;
            break;
        default:
            break;
    }
    return pick_.Key(which, (modifiers & Qt::ShiftModifier) != 0);
}

std::optional<form::PickPoint> Eyedropper::Device::CursorPos() {
    const QPoint p = owner_.screen().CursorPos();
    return form::PickPoint{p.x(), p.y()};
}

void Eyedropper::Device::SetCursorPos(form::PickPoint p) {
    owner_.screen().SetCursorPos(ToQt(p));
}

std::optional<core::TColor> Eyedropper::Device::PixelAt(form::PickPoint p) {
    return owner_.screen().PixelAt(ToQt(p));
}

bool Eyedropper::Device::OnMagnifier(form::PickPoint p) {
    const TJvZoom* zoom = owner_.zoom_;
    // A hidden widget still has a rectangle, so it is ruled out first. The position then goes back
    // to logical units, in which mapFromGlobal() and rect() count.
    if (!zoom->isVisible())
        return false;
    const QPointF logical = platform::DeviceToLogical(ToQt(p), zoom->window()->screen());
    return zoom->rect().contains(zoom->mapFromGlobal(logical).toPoint());
}

void Eyedropper::Device::Capture(bool on) {
    owner_.capture(on);
}

void Eyedropper::Device::SetMagnifierActive(bool active) {
    owner_.zoom_->setActive(active);
    if (active)
        owner_.zoom_->setCacheOnDeactivate(true);
}

void Eyedropper::Device::Follow(form::PickPoint p, bool now) {
    owner_.zoom_->follow(ToQt(p), now);
}

std::optional<core::TColor> Eyedropper::Device::FrameColor(form::PickPoint p) {
    return owner_.zoom_->colorAt(ToQt(p));
}

void Eyedropper::Device::ShowSwatch(core::TColor colour) {
    owner_.hooks_.setSwatch(colour);
}

void Eyedropper::Device::TakeColor(core::TColor colour) {
    // This hook and setSwatch have no fallback: the caller must set both, since calling an empty
    // std::function throws.
    owner_.hooks_.setColor(colour);
}

core::TColor Eyedropper::Device::CurrentColor() {
    return owner_.hooks_.currentColor ? owner_.hooks_.currentColor() : core::TColor{};
}

platform::Screen& Eyedropper::screen() const {
    // Asked for at each use, not in the constructor, so DesktopScreen() is first called when a
    // pick needs it.
    return screen_ ? *screen_ : platform::DesktopScreen();
}

platform::PortalColorPicker& Eyedropper::portal() {
    if (!portal_) {
        ownPortal_ = std::make_unique<platform::PortalColorPicker>();
        portal_ = ownPortal_.get();
    }
    // The flag keeps the signals connected once, for the caller's client as for an own one. A
    // second round of connections would set each picked colour twice.
    if (!portalConnected_) {
        portalConnected_ = true;
        // The answers come from the event loop, like the window's own events: they run at the
        // same boundary, so a failing cascade stops there as it does on the mouse's path.
        QObject::connect(portal_, &platform::PortalColorPicker::picked, &receiver_,
                         [this](core::TColor color) {
                             ui::Guard([&] {
                                 // The waiting state ends first: setting the colour runs the
                                 // window's handlers, and if one fails the magnifier must not be
                                 // left waiting.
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
    // The result of pick() becomes the waiting state, so a request that did not start leaves the
    // magnifier as usual.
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
            // Released in the reverse order of the grabs above.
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
