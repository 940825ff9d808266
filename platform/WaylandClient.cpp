// The Wayland module: the calls into libwayland-client and the generated protocol code, loaded
// by the program only on Wayland (see platform/WaylandClient.h).
#include "platform/WaylandClient.h"

#include <wayland-client.h>
#include <QObject>
#include <cstring>

#include "xdg-foreign-unstable-v1-client.h"
#include "xdg-foreign-unstable-v2-client.h"
#include "xdg-shell-client.h"

namespace {

// The xdg-foreign export of one window, alive as long as its owner (the window): the handle stays
// valid only while the exported object exists. Version 2 of the protocol where the compositor has
// it, else version 1 (GNOME); the portal of a desktop imports with the version its compositor
// offers. The objects live on a queue of their own, so that waiting for the compositor's answer
// dispatches nothing of Qt's.
class Export : public QObject {
public:
    Export(QObject* owner, wl_display* display, wl_surface* surface)
        : QObject(owner), display_(display), queue_(wl_display_create_queue(display)) {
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

void UnsetLargeStates(void* toplevel, bool maximized, bool fullScreen) {
    auto* xdgToplevel = static_cast<xdg_toplevel*>(toplevel);
    if (maximized)
        xdg_toplevel_unset_maximized(xdgToplevel);
    if (fullScreen)
        xdg_toplevel_unset_fullscreen(xdgToplevel);
}

QString ExportedHandle(QObject* owner, void* display, void* surface) {
    for (QObject* child : owner->children()) {
        if (const auto* existing = dynamic_cast<const Export*>(child))
            return existing->handle();
    }
    return (new Export(owner, static_cast<wl_display*>(display), static_cast<wl_surface*>(surface)))
        ->handle();
}

constexpr platform::WaylandClient kClient = {&UnsetLargeStates, &ExportedHandle};

}  // namespace

extern "C" const platform::WaylandClient* tintalo_wayland_client() {
    return &kClient;
}
