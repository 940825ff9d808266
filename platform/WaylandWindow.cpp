#include "platform/WaylandWindow.h"

#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <cstring>
#include <iterator>
#include <memory>

namespace platform {

namespace {

constexpr Qt::WindowStates kLargeStates = Qt::WindowMaximized | Qt::WindowFullScreen;

// Requests by their index in their interface.
constexpr uint32_t kDestroy = 0;  // of every xdg-foreign interface
constexpr uint32_t kExport = 1;   // zxdg_exporter_v1.export, zxdg_exporter_v2.export_toplevel
constexpr uint32_t kUnsetMaximized = 10;  // xdg_toplevel
constexpr uint32_t kUnsetFullScreen = 12;

// The interfaces of xdg-foreign versions 2 and 1 that are used here, as the client library
// reads them (the importers are the portal's). Both versions have the same messages.
const wl_interface* noTypes[] = {nullptr};
const wl_message kExportedRequests[] = {{"destroy", "", noTypes}};
const wl_message kExportedEvents[] = {{"handle", "s", noTypes}};
const wl_interface kExportedV2 = {"zxdg_exported_v2", 1, 1, kExportedRequests, 1, kExportedEvents};
const wl_interface kExportedV1 = {"zxdg_exported_v1", 1, 1, kExportedRequests, 1, kExportedEvents};
const wl_interface* exportV2Types[] = {&kExportedV2, &wl_surface_interface};
const wl_interface* exportV1Types[] = {&kExportedV1, &wl_surface_interface};
const wl_message kExporterV2Requests[] = {{"destroy", "", noTypes},
                                          {"export_toplevel", "no", exportV2Types}};
const wl_message kExporterV1Requests[] = {{"destroy", "", noTypes},
                                          {"export", "no", exportV1Types}};
const wl_interface kExporterV2 = {"zxdg_exporter_v2", 1, 2, kExporterV2Requests, 0, nullptr};
const wl_interface kExporterV1 = {"zxdg_exporter_v1", 1, 2, kExporterV1Requests, 0, nullptr};

struct ForeignVersion {
    const wl_interface* exporter;
    const wl_interface* exported;
};
// Version 2 where the compositor has it, else version 1 (GNOME): the portal of a desktop
// imports with the version its compositor offers.
constexpr ForeignVersion kForeignVersions[] = {{&kExporterV2, &kExportedV2},
                                               {&kExporterV1, &kExportedV1}};
constexpr int kVersionCount = std::size(kForeignVersions);

// The events of zxdg_exported_v1 and _v2.
struct ExportedListener {
    void (*handle)(void* data, wl_proxy* exported, const char* handle);
};

bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void* NativeResource(const char* name, QWindow* window) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native ? native->nativeResourceForWindow(name, window) : nullptr;
}

// The xdg-foreign export of one window, alive as long as the window: the handle stays valid
// only while the exported object exists. The objects live on a queue of their own, so that
// waiting for the compositor's answer dispatches nothing of Qt's.
class Export : public QObject {
public:
    Export(QWindow* window, wl_display* display, wl_proxy* surface)
        : QObject(window), display_(display), queue_(wl_display_create_queue(display)) {
        auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue_);
        registry_ = reinterpret_cast<wl_proxy*>(wl_display_get_registry(wrapper));
        wl_proxy_wrapper_destroy(wrapper);
        static const wl_registry_listener registryListener = {&Export::Global, &Export::Removed};
        AddListener(registry_, &registryListener);
        if (wl_display_roundtrip_queue(display_, queue_) < 0)
            return;
        for (int i = 0; i < kVersionCount && !exported_; ++i) {
            if (!exporters_[i])
                continue;
            exported_ = wl_proxy_marshal_flags(exporters_[i], kExport, kForeignVersions[i].exported,
                                               1, 0, nullptr, surface);
            static const ExportedListener exportedListener = {&Export::Handle};
            AddListener(exported_, &exportedListener);
        }
        if (exported_)
            wl_display_roundtrip_queue(display_, queue_);
    }
    ~Export() override {
        Destroy(exported_);
        for (wl_proxy* exporter : exporters_)
            Destroy(exporter);
        wl_proxy_destroy(registry_);
        wl_display_flush(display_);
        wl_event_queue_destroy(queue_);
    }
    const QString& handle() const { return handle_; }

private:
    template <typename Listener>
    void AddListener(wl_proxy* proxy, const Listener* listener) {
        using Functions = void (**)(void);
        wl_proxy_add_listener(proxy, reinterpret_cast<Functions>(const_cast<Listener*>(listener)),
                              this);
    }
    void Destroy(wl_proxy* proxy) {
        if (proxy)
            wl_proxy_marshal_flags(proxy, kDestroy, nullptr, wl_proxy_get_version(proxy),
                                   WL_MARSHAL_FLAG_DESTROY);
    }
    static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
                       uint32_t) {
        auto* self = static_cast<Export*>(data);
        for (int i = 0; i < kVersionCount; ++i) {
            const wl_interface* exporter = kForeignVersions[i].exporter;
            if (!self->exporters_[i] && std::strcmp(interface, exporter->name) == 0) {
                auto* proxy = reinterpret_cast<wl_proxy*>(registry);
                self->exporters_[i] = wl_proxy_marshal_flags(proxy, WL_REGISTRY_BIND, exporter, 1,
                                                             0, name, exporter->name, 1U, nullptr);
            }
        }
    }
    static void Removed(void*, wl_registry*, uint32_t) {}
    static void Handle(void* data, wl_proxy*, const char* handle) {
        static_cast<Export*>(data)->handle_ = QString::fromUtf8(handle);
    }

    wl_display* display_;
    wl_event_queue* queue_;
    wl_proxy* registry_ = nullptr;
    wl_proxy* exporters_[kVersionCount] = {};
    wl_proxy* exported_ = nullptr;
    QString handle_;
};

QString WaylandHandle(QWindow* window) {
    auto* existing = window->findChild<Export*>(QString(), Qt::FindDirectChildrenOnly);
    if (!existing) {
        auto* display = static_cast<wl_display*>(NativeResource("display", window));
        auto* surface = static_cast<wl_proxy*>(NativeResource("surface", window));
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
        auto* toplevel =
            OnWayland() ? static_cast<wl_proxy*>(NativeResource("xdg_toplevel", window)) : nullptr;
        if (toplevel) {
            const uint32_t version = wl_proxy_get_version(toplevel);
            if (states & Qt::WindowMaximized)
                wl_proxy_marshal_flags(toplevel, kUnsetMaximized, nullptr, version, 0);
            if (states & Qt::WindowFullScreen)
                wl_proxy_marshal_flags(toplevel, kUnsetFullScreen, nullptr, version, 0);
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
