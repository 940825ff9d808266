// The platform plugin the program starts on, for each environment it may meet.
#include <gtest/gtest.h>

#include "platform/QtPlatform.h"

namespace {

struct PlatformCase {
    const char* name;
    platform::PlatformEnvironment environment;
    const char* chosen;  // new QT_QPA_PLATFORM, "" to leave it
    bool message;
    bool canStart;
};

class ChoosePlatformTest : public testing::TestWithParam<PlatformCase> {};

TEST_P(ChoosePlatformTest, ChoosesAPluginThatIsThere) {
    const PlatformCase& row = GetParam();
    const platform::PlatformChoice choice = platform::ChoosePlatform(row.environment);
    EXPECT_EQ(choice.qpaPlatform, QByteArray(row.chosen));
    EXPECT_EQ(!choice.message.isEmpty(), row.message) << qPrintable(choice.message);
    EXPECT_EQ(choice.canStart, row.canStart);
    // The plugin folders are listed wherever the plugin could change the choice.
    platform::PlatformEnvironment otherPlugin = row.environment;
    otherPlugin.waylandPlugin = !otherPlugin.waylandPlugin;
    const platform::PlatformChoice other = platform::ChoosePlatform(otherPlugin);
    if (other.qpaPlatform != choice.qpaPlatform || other.message != choice.message ||
        other.canStart != choice.canStart) {
        EXPECT_TRUE(platform::ChoiceNeedsWaylandPlugin(row.environment.qpaPlatform,
                                                       row.environment.waylandDisplay));
    }
    if (!choice.message.isEmpty()) {
        EXPECT_TRUE(choice.message.contains(QLatin1String("qt6-wayland")));
    }
}

// environment: QT_QPA_PLATFORM, Wayland compositor, X server, Wayland plugin
INSTANTIATE_TEST_SUITE_P(
    Cases, ChoosePlatformTest,
    testing::Values(
        PlatformCase{"X11DesktopUnchanged", {"", false, true, true}, "", false, true},
        PlatformCase{"WaylandDesktopNative", {"", true, true, true}, "wayland;xcb", false, true},
        PlatformCase{
            "WaylandDesktopWithoutPluginUsesXWayland", {"", true, true, false}, "xcb", true, true},
        PlatformCase{
            "WaylandDesktopWithoutPluginOrXServer", {"", true, false, false}, "", true, false},
        PlatformCase{"AskedForWaylandWithPlugin", {"wayland", true, true, true}, "", false, true},
        PlatformCase{
            "AskedForWaylandWithoutPlugin", {"wayland", true, true, false}, "xcb", true, true},
        PlatformCase{"AskedForWaylandEglWithoutPluginOrXServer",
                     {"wayland-egl", true, false, false},
                     "",
                     true,
                     false},
        PlatformCase{"FallbackListKeepsTheRest",
                     {"wayland;offscreen", true, false, false},
                     "offscreen",
                     true,
                     true},
        PlatformCase{"AskedForX11", {"xcb", true, true, false}, "", false, true},
        PlatformCase{"AskedForOffscreen", {"offscreen", false, false, false}, "", false, true}),
    [](const testing::TestParamInfo<PlatformCase>& info) { return std::string(info.param.name); });

}  // namespace

// The window's pixels go over the X connection while Qt connects, but programs started from the
// window later (the browser) get the environment as the user left it.
TEST(PixelsOverConnectionTest, OnlyWhileConnectingAndNeverOverTheUsersChoice) {
    for (const char* users : {static_cast<const char*>(nullptr), "", "0"}) {
        SCOPED_TRACE(users ? users : "(unset)");
        if (users)
            qputenv("QT_XCB_NO_MITSHM", users);
        else
            qunsetenv("QT_XCB_NO_MITSHM");
        platform::PixelsOverConnection pixels;
        EXPECT_TRUE(qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"));
        if (!users) {
            EXPECT_EQ(qgetenv("QT_XCB_NO_MITSHM"), "1");
        }
        pixels.connected();
        EXPECT_EQ(qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"), users != nullptr);
        if (users) {
            EXPECT_EQ(qgetenv("QT_XCB_NO_MITSHM"), users);
        }
    }
    qunsetenv("QT_XCB_NO_MITSHM");
}
