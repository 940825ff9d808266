// Which of Qt's platform plugins the program starts on, decided before the application object
// exists: natively on Wayland where Qt's Wayland plugin is installed (package qt6-wayland),
// else through the X server, with a German note instead of Qt's English abort.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

struct PlatformEnvironment {
    QByteArray qpaPlatform;       // QT_QPA_PLATFORM: a list of plugins separated by ';'
    bool waylandDisplay = false;  // a Wayland compositor is there (WAYLAND_DISPLAY)
    bool x11Display = false;      // an X server is there (DISPLAY), XWayland included
    bool waylandPlugin = false;   // Qt's Wayland plugin is installed
};

struct PlatformChoice {
    QByteArray qpaPlatform;  // the new value of QT_QPA_PLATFORM; empty: leave it as it is
    QString message;         // for standard error; empty: nothing to say
    bool canStart = true;
};

PlatformChoice ChoosePlatform(const PlatformEnvironment& environment);

// Whether ChoosePlatform's choice can depend on the Wayland plugin being installed. Looking for
// it lists the plugin folders, which a start on X11 is spared.
bool ChoiceNeedsWaylandPlugin(const QByteArray& qpaPlatform, bool waylandDisplay);

// Reads the environment, applies ChoosePlatform's choice and prints its message. False when the
// program cannot start.
bool PreparePlatform();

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
