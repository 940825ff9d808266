#include "platform/WaylandWindow.h"

#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <cstring>
#include <memory>

#include "xdg-foreign-unstable-v1-client.h"
#include "xdg-foreign-unstable-v2-client.h"
#include "xdg-shell-client.h"

namespace platform {

namespace {

constexpr Qt::WindowStates kLargeStates = Qt::WindowMaximized | Qt::WindowFullScreen;

bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void* NativeResource(const char* name, QWindow* window) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native ? native->nativeResourceForWindow(name, window) : nullptr;
}

// The xdg-foreign export of one window, alive as long as the window: the handle stays valid
// only while the exported object exists. Version 2 of the protocol where the compositor has it,
// else version 1 (GNOME); the portal of a desktop imports with the version its compositor
// offers. The objects live on a queue of their own, so that waiting for the compositor's answer
// dispatches nothing of Qt's.
class Export : public QObject {
public:
    Export(QWindow* window, wl_display* display, wl_surface* surface)
        : QObject(window), display_(display), queue_(wl_display_create_queue(display)) {
        auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue_);
        registry_ = wl_display_get_registry(wrapper);
        wl_proxy_wrapper_destroy(wrapper);
        static const wl_registry_listener registryListener = {&Export::Global, &Export::Removed};
        wl_registry_add_listener(registry_, &registryListener, this);
        if (wl_display_roundtrip_queue(display_, queue_) < 0)
            return;
        if (exporterV2_) {
            exportedV2_ = zxdg_exporter_v2_export_toplevel(exporterV2_, surface);
            static const zxdg_exported_v2_listener listener = {&Export::HandleV2};
            zxdg_exported_v2_add_listener(exportedV2_, &listener, this);
        } else if (exporterV1_) {
            exportedV1_ = zxdg_exporter_v1_export(exporterV1_, surface);
            static const zxdg_exported_v1_listener listener = {&Export::HandleV1};
            zxdg_exported_v1_add_listener(exportedV1_, &listener, this);
        } else {
            return;
        }
        wl_display_roundtrip_queue(display_, queue_);
    }
    ~Export() override {
        if (exportedV2_)
            zxdg_exported_v2_destroy(exportedV2_);
        if (exporterV2_)
            zxdg_exporter_v2_destroy(exporterV2_);
        if (exportedV1_)
            zxdg_exported_v1_destroy(exportedV1_);
        if (exporterV1_)
            zxdg_exporter_v1_destroy(exporterV1_);
        wl_registry_destroy(registry_);
        wl_display_flush(display_);
        wl_event_queue_destroy(queue_);
    }
    const QString& handle() const { return handle_; }

private:
    static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
                       uint32_t) {
        auto* self = static_cast<Export*>(data);
        if (!self->exporterV2_ && std::strcmp(interface, zxdg_exporter_v2_interface.name) == 0) {
            self->exporterV2_ = static_cast<zxdg_exporter_v2*>(
                wl_registry_bind(registry, name, &zxdg_exporter_v2_interface, 1));
        } else if (!self->exporterV1_ &&
                   std::strcmp(interface, zxdg_exporter_v1_interface.name) == 0) {
            self->exporterV1_ = static_cast<zxdg_exporter_v1*>(
                wl_registry_bind(registry, name, &zxdg_exporter_v1_interface, 1));
        }
    }
    static void Removed(void*, wl_registry*, uint32_t) {}
    static void HandleV2(void* data, zxdg_exported_v2*, const char* handle) {
        static_cast<Export*>(data)->handle_ = QString::fromUtf8(handle);
    }
    static void HandleV1(void* data, zxdg_exported_v1*, const char* handle) {
        static_cast<Export*>(data)->handle_ = QString::fromUtf8(handle);
    }

    wl_display* display_;
    wl_event_queue* queue_;
    wl_registry* registry_ = nullptr;
    zxdg_exporter_v2* exporterV2_ = nullptr;
    zxdg_exported_v2* exportedV2_ = nullptr;
    zxdg_exporter_v1* exporterV1_ = nullptr;
    zxdg_exported_v1* exportedV1_ = nullptr;
    QString handle_;
};

QString WaylandHandle(QWindow* window) {
    auto* existing = window->findChild<Export*>(QString(), Qt::FindDirectChildrenOnly);
    if (!existing) {
        auto* display = static_cast<wl_display*>(NativeResource("display", window));
        auto* surface = static_cast<wl_surface*>(NativeResource("surface", window));
        if (!display || !surface)
            return {};
        existing = new Export(window, display, surface);
    }
    return existing->handle();
}

}  // namespace

void KeepNormalState(QWindow* window) {
    // A desktop that insists (a kiosk or phone shell answers every undo with the large state
    // again) would keep both sides busy for ever: after kMaxUndos within kBurstMs the window
    // gives in, until it is back in its normal state after that time. A person's clicks on
    // the button never come that fast.
    constexpr int kMaxUndos = 10;
    constexpr qint64 kBurstMs = 1000;
    struct Insistence {
        QElapsedTimer burst;
        int undos = 0;
        bool givenIn = false;
    };
    auto insistence = std::make_shared<Insistence>();
    QObject::connect(window, &QWindow::windowStateChanged, window, [window, insistence] {
        const Qt::WindowStates states = window->windowStates();
        Insistence& in = *insistence;
        if (!(states & kLargeStates)) {
            if (in.givenIn && in.burst.elapsed() > kBurstMs)
                in.givenIn = false;
            return;
        }
        if (in.givenIn)
            return;
        if (!in.burst.isValid() || in.burst.elapsed() > kBurstMs) {
            in.burst.start();
            in.undos = 0;
        }
        if (++in.undos > kMaxUndos) {
            in.givenIn = true;
            return;
        }
        // Qt has just queued the request (or applied the compositor's); the undo goes out in
        // the same batch, before the compositor can answer the request.
        if (OnWayland()) {
            if (auto* toplevel =
                    static_cast<xdg_toplevel*>(NativeResource("xdg_toplevel", window))) {
                if (states & Qt::WindowMaximized)
                    xdg_toplevel_unset_maximized(toplevel);
                if (states & Qt::WindowFullScreen)
                    xdg_toplevel_unset_fullscreen(toplevel);
            }
        }
        // Qt's own idea of the state, later: the title bar is still handling its click.
        QTimer::singleShot(0, window, [window] {
            window->setWindowStates(window->windowStates() & ~kLargeStates);
        });
    });
}

QString PortalParentHandle(QWindow* window) {
    if (!window)
        return {};
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return QStringLiteral("x11:%1").arg(window->winId(), 0, 16);
    if (OnWayland()) {
        const QString handle = WaylandHandle(window);
        if (!handle.isEmpty())
            return QStringLiteral("wayland:") + handle;
    }
    return {};
}

}  // namespace platform
