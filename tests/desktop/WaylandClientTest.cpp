// The Wayland client library is used only where something else has loaded it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/WaylandClient.h"

namespace {

TEST(LoadedWaylandClientTest, NeverLoadsTheLibraryAndFindsAllOfALoadedOne) {
    // The tests run offscreen: nothing of Qt's loads the library, and neither may we.
    ASSERT_EQ(platform::LoadedWaylandClient(), nullptr);
    void* library = dlopen("libwayland-client.so.0", RTLD_NOW);
    ASSERT_NE(library, nullptr) << dlerror();
    const platform::WaylandClient* wl = platform::LoadedWaylandClient();
    ASSERT_NE(wl, nullptr) << "a function or interface is missing";
    EXPECT_STREQ(wl->registry_interface->name, "wl_registry");
    EXPECT_STREQ(wl->surface_interface->name, "wl_surface");
    EXPECT_EQ(platform::LoadedWaylandClient(), wl);
    dlclose(library);
}

}  // namespace
