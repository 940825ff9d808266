// Whether the display that Qt will use can be reached, decided from the environment and the
// arguments as Qt decides it, with a listening socket standing in for a Wayland compositor.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "platform/DisplayProbe.h"

namespace platform {
namespace {

constexpr const char* kVariables[] = {
    "DISPLAY",          "WAYLAND_DISPLAY",     "WAYLAND_SOCKET",      "QT_QPA_PLATFORM",
    "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "XDG_RUNTIME_DIR"};

struct ProbeCase {
    const char* name;
    std::map<std::string, std::string> environment;  // "@R" is the runtime folder
    DisplayChoice arguments;
    const char* listening;  // a socket in the runtime folder with a listener, or null
    const char* expected;   // what was tried, "" when a display is reached
};

class DisplayProbeTest : public testing::TestWithParam<ProbeCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime_.isValid());
        for (const char* name : kVariables) {
            if (const char* value = std::getenv(name))
                saved_[name] = value;
            unsetenv(name);
        }
    }
    void TearDown() override {
        if (listener_ >= 0)
            close(listener_);
        for (const char* name : kVariables) {
            unsetenv(name);
            if (auto it = saved_.find(name); it != saved_.end())
                setenv(name, it->second.c_str(), 1);
        }
    }
    std::string Runtime(std::string text) const {
        for (std::size_t at; (at = text.find("@R")) != std::string::npos;)
            text.replace(at, 2, runtime_.path().toStdString());
        return text;
    }
    void Listen(const std::string& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(listener_, 0);
        ASSERT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(listen(listener_, 1), 0);
    }

    QTemporaryDir runtime_;
    std::map<std::string, std::string> saved_;
    int listener_ = -1;
};

TEST_P(DisplayProbeTest, TriesWhatQtTries) {
    const ProbeCase& row = GetParam();
    setenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit().constData(), 1);
    for (const auto& [name, value] : row.environment) {
        if (value == "<unset>")
            unsetenv(name.c_str());
        else
            setenv(name.c_str(), Runtime(value).c_str(), 1);
    }
    if (row.listening)
        Listen(Runtime(std::string("@R/") + row.listening));
    EXPECT_EQ(UnreachableDisplays(row.arguments), Runtime(row.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayProbeTest,
    testing::Values(
        ProbeCase{"NoDisplay", {}, {}, nullptr, "DISPLAY ist leer"},
        ProbeCase{"EmptyDisplay", {{"DISPLAY", ""}}, {}, nullptr, "DISPLAY ist leer"},
        ProbeCase{
            "NonsenseDisplay", {{"DISPLAY", "nonsense"}}, {}, nullptr, "X11-Anzeige „nonsense“"},
        ProbeCase{"DisplayArgumentWins",
                  {{"DISPLAY", "nonsense"}},
                  {"", "unsinn"},
                  nullptr,
                  "X11-Anzeige „unsinn“"},
        ProbeCase{"WaylandListening", {{"QT_QPA_PLATFORM", "wayland"}}, {}, "wayland-0", ""},
        ProbeCase{"WaylandNamed",
                  {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "w-7"}},
                  {},
                  "w-7",
                  ""},
        ProbeCase{"WaylandPath",
                  {{"QT_QPA_PLATFORM", "wayland-egl"}, {"WAYLAND_DISPLAY", "@R/elsewhere"}},
                  {},
                  "elsewhere",
                  ""},
        ProbeCase{"WaylandSocketHandedOver",
                  {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_SOCKET", "5"}},
                  {},
                  nullptr,
                  ""},
        ProbeCase{"WaylandNobodyListens",
                  {{"QT_QPA_PLATFORM", "wayland"}},
                  {},
                  nullptr,
                  "Wayland-Anzeige „@R/wayland-0“"},
        ProbeCase{"WaylandWithoutRuntimeFolder",
                  {{"QT_QPA_PLATFORM", "wayland"}, {"XDG_RUNTIME_DIR", "<unset>"}},
                  {},
                  nullptr,
                  "Wayland: XDG_RUNTIME_DIR ist leer"},
        ProbeCase{"WaylandSessionFallsBackToX",
                  {{"XDG_SESSION_TYPE", "wayland"}, {"DISPLAY", "nonsense"}},
                  {},
                  nullptr,
                  "Wayland-Anzeige „@R/wayland-0“, X11-Anzeige „nonsense“"},
        ProbeCase{"WaylandSessionReached", {{"XDG_SESSION_TYPE", "wayland"}}, {}, "wayland-0", ""},
        ProbeCase{"GnomeWaylandSessionUsesX",
                  {{"XDG_SESSION_TYPE", "wayland"},
                   {"XDG_CURRENT_DESKTOP", "ubuntu:GNOME"},
                   {"DISPLAY", "nonsense"}},
                  {},
                  "wayland-0",
                  "X11-Anzeige „nonsense“"},
        ProbeCase{"PlatformListInOrder",
                  {{"QT_QPA_PLATFORM", "wayland:option;xcb"}, {"DISPLAY", "nonsense"}},
                  {},
                  nullptr,
                  "Wayland-Anzeige „@R/wayland-0“, X11-Anzeige „nonsense“"},
        ProbeCase{"PlatformArgumentWins",
                  {{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", "nonsense"}},
                  {"xcb", ""},
                  "wayland-0",
                  "X11-Anzeige „nonsense“"},
        ProbeCase{"OffscreenNeedsNoDisplay", {{"QT_QPA_PLATFORM", "offscreen"}}, {}, nullptr, ""},
        ProbeCase{"UnknownPlatformLeftToQt", {}, {"vnc:size=800x600", ""}, nullptr, ""}),
    [](const testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
