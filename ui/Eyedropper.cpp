#include "ui/Eyedropper.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <exception>
#include <utility>

#include "platform/WaylandWindow.h"

Eyedropper::Eyedropper(TJvZoom* zoom, Hooks hooks, platform::Screen* screen,
                       platform::PortalColorPicker* portal)
    : zoom_(zoom), hooks_(std::move(hooks)), screen_(screen), portal_(portal) {
    if (screen_)
        zoom_->setScreen(screen_);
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
    capture(true);
}

void Eyedropper::move(QPointF globalPosition) {
    if (!picking_)
        return;
    platform::Screen& source = screen();
    const std::optional<core::TColor> color = source.PixelAt(source.ToDevice(globalPosition));
    // An unchanged colour is already on the swatch: no repaint while the pointer crosses a
    // plain area.
    if (!color || color == picked_)
        return;
    picked_ = color;
    hooks_.setSwatch(*color);
}

void Eyedropper::release() {
    zoom_->setActive(false);
    capture(false);
    picking_ = false;
    const std::optional<core::TColor> color = std::exchange(picked_, std::nullopt);
    // Without a successful read the swatch still shows the current colour: nothing to set.
    if (color)
        hooks_.setColor(*color);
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
        // These run from the event loop, outside any window handler: nothing may escape them.
        QObject::connect(portal_, &platform::PortalColorPicker::picked, &receiver_,
                         [this](core::TColor color) {
                             try {
                                 zoom_->showPicked(color);
                                 hooks_.setColor(color);
                             } catch (const std::exception& error) {
                                 showMessage(QString::fromUtf8(error.what()));
                             }
                         });
        QObject::connect(portal_, &platform::PortalColorPicker::failed, &receiver_,
                         [this](const QString& message) { showMessage(message); });
    }
    return *portal_;
}

void Eyedropper::askPortal() {
    platform::PortalColorPicker& picker = portal();
    if (picker.busy())
        return;
    picker.pick(platform::PortalParentHandle(zoom_->window()->windowHandle()));
}

void Eyedropper::capture(bool on) {
    if (hooks_.capture) {
        hooks_.capture(on);
    } else if (on) {
        zoom_->window()->grabMouse();
    } else {
        zoom_->window()->releaseMouse();
    }
}

void Eyedropper::showMessage(const QString& text) {
    if (hooks_.showMessage) {
        hooks_.showMessage(text);
    } else {
        QMessageBox::warning(zoom_->window(), QGuiApplication::applicationDisplayName(), text);
    }
}
