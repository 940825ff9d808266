// The platform plugin the program starts on, for each environment it may meet: the plugins
// Qt is given are the ones whose displays were asked, in the same order.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/QtPlatform.h"

namespace {

// Each row describes an environment, the displays that answer in it and the choice expected from
// ChoosePlatform. The test passes a callback that answers from the row and records which plugins
// were asked about, so no real display is needed. It compares the three results first, then checks
// the recorded questions against the list Qt would work through. Env and WithArguments build the
// environments, and the message constants hold the endings that several rows share.
struct PlatformCase {
    const char* name;
    platform::PlatformEnvironment environment;
    // May name displays that must not be asked. In NoDisplayAtAll "wayland" would answer, but
    // WAYLAND_DISPLAY is empty and only "xcb" is given, so a question about wayland fails the
    // test.
    std::set<std::string> answering;  // "xcb", "wayland": whose display answers
    const char* qpaPlatform;          // what Qt is given; "" when -platform decides
    const char* plugin;               // the plugin that runs, "" when the program refuses
    std::string message;              // "" for none
};

class ChoosePlatformTest : public testing::TestWithParam<PlatformCase> {};

TEST_P(ChoosePlatformTest, AsksExactlyThePluginsQtIsGiven) {
    const PlatformCase& row = GetParam();
    std::vector<std::string> asked;
    const platform::PlatformChoice choice =
        platform::ChoosePlatform(row.environment, [&](const std::string& plugin) {
            // Recorded before answering, so refused questions count in the order check as well.
            asked.push_back(plugin);
            return row.answering.count(plugin) > 0;
        });
    EXPECT_EQ(choice.qpaPlatform, row.qpaPlatform);
    EXPECT_EQ(choice.plugin, row.plugin);
    EXPECT_EQ(choice.message, row.message);
    // Every display asked for belongs to a plugin Qt is given, in Qt's order, and the asking
    // stops at the first that answers.
    std::string given = row.environment.platformArgument.empty() ? choice.qpaPlatform
                                                                 : row.environment.platformArgument;
    // Carrying the position from one question to the next is what checks the order: in
    // "xcb;wayland:option" xcb is found at 0 and wayland at 4, while asking in the reverse order
    // would find no xcb from 4 on.
    std::size_t at = 0;
    for (std::size_t i = 0; i < asked.size(); ++i) {
        at = given.find(asked[i], at);
        // Stops here because the next search must not start from npos. When nothing is given, as
        // in AskedForWaylandOnlyWithoutPlugin, any question at all ends up here.
        ASSERT_NE(at, std::string::npos) << asked[i] << " asked, not given: " << given;
        // Only the last question may be answered with yes, and only if a plugin was chosen; in a
        // refusal every question must have got a no. For offscreen and vnc no display answers
        // although a plugin is expected, so the test passes only if nothing was asked.
        EXPECT_EQ(row.answering.count(asked[i]) > 0, i + 1 == asked.size() && *row.plugin);
    }
}

// Starts with the semicolon because it continues the sentence about the unreachable display. It is
// a plain array, so the rows wrap their own text in std::string before adding it.
constexpr char kNeeds[] = "; Tintalo braucht eine X11- oder Wayland-Sitzung.";
// A sentence of its own, used after the X11 message or directly after the program's name.
const std::string kInstall =
    "Für Wayland fehlt das Qt-Modul (Paket qt6-wayland). Installieren Sie es, zum Beispiel mit "
    "„sudo apt-get install qt6-wayland“.";

// The runtime folder is always filled in and the Wayland plugin is present unless a row says
// otherwise, so a row spells out only what matters to it.
platform::PlatformEnvironment Env(std::string qpa, std::string wayland, std::string x,
                                  bool plugin = true) {
    platform::PlatformEnvironment env;
    env.qpaPlatform = std::move(qpa);
    env.waylandDisplay = std::move(wayland);
    env.runtimeDir = "/run/user/1000";
    env.xDisplay = std::move(x);
    env.waylandPlugin = plugin;
    return env;
}

platform::PlatformEnvironment WithArguments(platform::PlatformEnvironment env,
                                            std::string platformArgument, std::string display) {
    env.platformArgument = std::move(platformArgument);
    // An empty display leaves the one from Env in place. A given one replaces it and is marked as
    // an argument, which is why the expected message says "-display :7" and not "DISPLAY=:7".
    if (!display.empty()) {
        env.xDisplay = std::move(display);
        env.xDisplayArgument = true;
    }
    return env;
}

// Rows with the same displays differ in one condition, mostly the plugin: with wayland-0 and :0
// both answering, the choice is wayland with the plugin and xcb plus a notice without it. The
// messages are compared whole, so a changed wording has to be changed here too.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChoosePlatformTest,
    testing::Values(
        PlatformCase{"X11Desktop", Env("", "", ":0"), {"xcb"}, "xcb", "xcb", ""},
        PlatformCase{"WaylandDesktop",
                     Env("", "wayland-0", ":0"),
                     {"wayland", "xcb"},
                     "wayland;xcb",
                     "wayland",
                     ""},
        // A compositor started from a console, or GNOME, without XWayland: the session type
        // and desktop do not matter, the compositor that answers does.
        PlatformCase{"WaylandWithoutXWayland",
                     Env("", "wayland-1", ""),
                     {"wayland"},
                     "wayland;xcb",
                     "wayland",
                     ""},
        PlatformCase{"WaylandDesktopWithoutPluginUsesXWayland",
                     Env("", "wayland-0", ":0", false),
                     {"wayland", "xcb"},
                     "xcb",
                     "xcb",
                     "tintalo: Für Wayland fehlt das Qt-Modul (Paket qt6-wayland); Tintalo läuft "
                     "deshalb über X11."},
        PlatformCase{"WaylandDesktopWithoutPluginOrXServer",
                     Env("", "wayland-0", "", false),
                     {"wayland"},
                     "xcb",
                     "",
                     "tintalo: X11 (DISPLAY ist leer) nicht erreichbar. " + kInstall},
        // Qt would skip the missing plugin and abort on the X display that is not there.
        PlatformCase{"AskedForWaylandThenX11WithoutPluginOrXServer",
                     Env("wayland;xcb", "wayland-0", "", false),
                     {"wayland"},
                     "xcb",
                     "",
                     "tintalo: X11 (DISPLAY ist leer) nicht erreichbar. " + kInstall},
        PlatformCase{"AskedForWaylandOnlyWithoutPlugin",
                     Env("wayland-egl", "wayland-0", ":0", false),
                     {"wayland", "xcb"},
                     "",
                     "",
                     "tintalo: " + kInstall},
        PlatformCase{"NothingAnswers",
                     Env("", "wayland-1", ":5"),
                     {},
                     "wayland;xcb",
                     "",
                     std::string("tintalo: weder Wayland (WAYLAND_DISPLAY=wayland-1) noch X11 "
                                 "(DISPLAY=:5) erreichbar") +
                         kNeeds},
        PlatformCase{"NoDisplayAtAll",
                     Env("", "", ""),
                     {"wayland"},
                     "xcb",
                     "",
                     std::string("tintalo: X11 (DISPLAY ist leer) nicht erreichbar") + kNeeds},
        PlatformCase{"WaylandWithoutRuntimeFolder",
                     [] {
                         platform::PlatformEnvironment env = Env("wayland", "wayland-0", "");
                         // Env always sets a runtime folder, so this row has to empty it
                         // afterwards.
                         env.runtimeDir.clear();
                         return env;
                     }(),
                     {},
                     "wayland",
                     "",
                     std::string("tintalo: Wayland (WAYLAND_DISPLAY=wayland-0, XDG_RUNTIME_DIR "
                                 "ist leer) nicht erreichbar") +
                         kNeeds},
        PlatformCase{"ListKeepsOrderAndOptions",
                     Env("xcb; wayland:option", "wayland-0", ":0"),
                     {"wayland"},
                     "xcb;wayland:option",
                     "wayland",
                     ""},
        PlatformCase{
            "OffscreenNeedsNoDisplay", Env("offscreen", "", ""), {}, "offscreen", "offscreen", ""},
        PlatformCase{"PlatformArgumentWins",
                     WithArguments(Env("wayland", "wayland-0", ""), "xcb", ":7"),
                     {"wayland"},
                     "",
                     "",
                     std::string("tintalo: X11 (-display :7) nicht erreichbar") + kNeeds},
        PlatformCase{"PlatformArgumentLeftToQt",
                     WithArguments(Env("", "", ""), "vnc:size=800x600", ""),
                     {},
                     "",
                     "vnc",
                     ""}),
    [](const testing::TestParamInfo<PlatformCase>& info) { return std::string(info.param.name); });

}  // namespace

// The window's pixels go over the X connection while Qt connects, but programs started from the
// window later (the browser) get the environment as the user left it.
TEST(PixelsOverConnectionTest, OnlyWhileConnectingAndNeverOverTheUsersChoice) {
    // Unset, empty and "0" are three different states to preserve; the cast gives the list one
    // element type, which a bare nullptr would prevent.
    for (const char* users : {static_cast<const char*>(nullptr), "", "0"}) {
        SCOPED_TRACE(users ? users : "(unset)");
        if (users)
            qputenv("QT_XCB_NO_MITSHM", users);
        else
            qunsetenv("QT_XCB_NO_MITSHM");
        platform::PixelsOverConnection pixels;
        EXPECT_TRUE(qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"));
        // With a value from the user only the presence is checked here; that the value itself
        // survived is checked after connected().
        if (!users) {
            EXPECT_EQ(qgetenv("QT_XCB_NO_MITSHM"), "1");
        }
        pixels.connected();
        // Unset must become unset again, not empty, and an empty value must still count as set.
        EXPECT_EQ(qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"), users != nullptr);
        if (users) {
            EXPECT_EQ(qgetenv("QT_XCB_NO_MITSHM"), users);
        }
    }
    // The last round leaves "0" behind, which later tests in this process would otherwise inherit.
    qunsetenv("QT_XCB_NO_MITSHM");
}
