/*
 * Looks up libwayland-client's functions and interface objects by name at run time, in the copy
 * the process has already loaded. FindAll fills one static table through Find, and
 * LoadedWaylandClient hands that table out only when every entry was found.
 */
#include "platform/WaylandClient.h"

#include <dlfcn.h>

namespace platform {

namespace {

constexpr const char* kLibrary = "libwayland-client.so.0";

// T is deduced from the slot, so the cast takes the type of the member being filled and no call
// has to name it.
template <typename T>
bool Find(void* library, const char* name, T& slot) {
    slot = reinterpret_cast<T>(dlsym(library, name));
    return slot != nullptr;
}

bool FindAll(void* library, WaylandClient& c) {
    return Find(library, "wl_display_create_queue", c.display_create_queue) &&
           Find(library, "wl_display_roundtrip_queue", c.display_roundtrip_queue) &&
           Find(library, "wl_display_flush", c.display_flush) &&
           Find(library, "wl_event_queue_destroy", c.event_queue_destroy) &&
           Find(library, "wl_proxy_create_wrapper", c.proxy_create_wrapper) &&
           Find(library, "wl_proxy_wrapper_destroy", c.proxy_wrapper_destroy) &&
           Find(library, "wl_proxy_set_queue", c.proxy_set_queue) &&
           Find(library, "wl_proxy_marshal_flags", c.proxy_marshal_flags) &&
           Find(library, "wl_proxy_add_listener", c.proxy_add_listener) &&
           Find(library, "wl_proxy_get_version", c.proxy_get_version) &&
           Find(library, "wl_proxy_destroy", c.proxy_destroy) &&
           Find(library, "wl_registry_interface", c.registry_interface) &&
           Find(library, "wl_surface_interface", c.surface_interface);
}

}  // namespace

const WaylandClient* LoadedWaylandClient() {
    // Found once and kept, with the reference dlopen takes, so the library stays loaded.
    static WaylandClient client;
    static bool found = false;
    if (found)
        return &client;
    // RTLD_NOLOAD: only a library that is loaded already.
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_NOLOAD);
    if (!library)
        return nullptr;
    found = FindAll(library, client);
    // A failed lookup gives back the reference dlopen took. No failure is remembered, so the next
    // call searches again, as it does when the library was not loaded yet.
    if (!found) {
        dlclose(library);
        return nullptr;
    }
    return &client;
}

}  // namespace platform
