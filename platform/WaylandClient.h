// The functions of the Wayland client library that the window's Wayland code calls, found at
// run time. The program does not link the library, so that on X11 it maps none of it; on
// Wayland, Qt's platform plugin has loaded it before any window exists.
#pragma once

#include <wayland-client-core.h>

namespace platform {

struct WaylandClient {
    decltype(&wl_display_create_queue) display_create_queue;
    decltype(&wl_display_roundtrip_queue) display_roundtrip_queue;
    decltype(&wl_display_flush) display_flush;
    decltype(&wl_event_queue_destroy) event_queue_destroy;
    decltype(&wl_proxy_create_wrapper) proxy_create_wrapper;
    decltype(&wl_proxy_wrapper_destroy) proxy_wrapper_destroy;
    decltype(&wl_proxy_set_queue) proxy_set_queue;
    decltype(&wl_proxy_marshal_flags) proxy_marshal_flags;
    decltype(&wl_proxy_add_listener) proxy_add_listener;
    decltype(&wl_proxy_get_version) proxy_get_version;
    decltype(&wl_proxy_destroy) proxy_destroy;
    // The core interfaces the requests used here refer to.
    const wl_interface* registry_interface;
    const wl_interface* surface_interface;
};

// The library's functions when the process has loaded it (never loading it itself), else
// null: then the Wayland extras are skipped, as on a compositor without their protocols.
const WaylandClient* LoadedWaylandClient();

}  // namespace platform
