// Which of Qt's platform plugins the program starts on, decided once before the application
// object exists: the plugins Qt is given, in order, are the plugins whose displays are asked
// here. On Wayland natively where Qt's Wayland plugin is installed (package qt6-wayland), else
// through the X server; a German line instead of Qt's English abort when nothing answers.
#pragma once

#include <QByteArray>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct PlatformEnvironment {
    std::string platformArgument;   // -platform: Qt takes it over QT_QPA_PLATFORM
    std::string qpaPlatform;        // QT_QPA_PLATFORM: plugins separated by ';'
    std::string waylandDisplay;     // WAYLAND_DISPLAY
    bool waylandSocket = false;     // WAYLAND_SOCKET: a compositor handed over a connection
    std::string runtimeDir;         // XDG_RUNTIME_DIR, where the compositor's socket is
    std::string xDisplay;           // -display, else DISPLAY
    bool xDisplayArgument = false;  // xDisplay came from -display
    bool waylandPlugin = false;     // Qt's Wayland plugin is installed
};

// The plugins asked for, in order: -platform, else QT_QPA_PLATFORM, else Wayland first where a
// compositor is named, then X11. Entries as written, options included ("wayland:option").
std::vector<std::string> RequestedPlugins(const PlatformEnvironment& environment);

struct PlatformChoice {
    std::string qpaPlatform;  // QT_QPA_PLATFORM for Qt; empty: -platform decides
    std::string plugin;       // the plugin that will run, empty when none can
    std::string message;      // for standard error; empty: nothing to say
};

// Whether the display of a plugin ("xcb" or "wayland") answers.
using DisplayAnswers = std::function<bool(const std::string& plugin)>;

// The requested plugins without a Wayland plugin that is not installed, and the first of them
// whose display answers (a plugin other than X11 and Wayland is left for Qt to try).
PlatformChoice ChoosePlatform(const PlatformEnvironment& environment,
                              const DisplayAnswers& answers);

// The choice for this process's arguments and environment, made when constructed: its message
// is printed and QT_QPA_PLATFORM set for the application object; connected() puts the user's
// value back once that has connected, so programs started from the window inherit it.
class QtPlatform {
public:
    QtPlatform(const std::string& platformArgument, const std::string& displayArgument);
    bool canStart() const { return canStart_; }
    void connected();

private:
    bool canStart_ = false;
    bool changed_ = false;
    bool userSet_ = false;
    QByteArray user_;
};

// On X11 Qt sends the window's pixels through shared memory and then, before it paints again
// where it sent them, waits for the X server: a round trip that wakes the program and Qt's
// event thread at every frame of the magnifier. The window is small, so its pixels go over
// the connection instead, without waiting. Made before the application object connects
// (QT_XCB_NO_MITSHM, unless the user has set it); connected() takes it back, so programs
// started from the window do not inherit it.
class PixelsOverConnection {
public:
    PixelsOverConnection();
    void connected();

private:
    bool set_ = false;
};

}  // namespace platform
