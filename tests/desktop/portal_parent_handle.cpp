// Shows a window and prints its handle for a portal's parent_window, for the Wayland tests.
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "platform/WaylandWindow.h"

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QWindow window;
    window.resize(200, 100);
    window.show();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!window.isExposed())
            return;
        std::printf("%s\n", qPrintable(platform::PortalParentHandle(&window)));
        QCoreApplication::quit();
    });
    poll.start(50);
    QTimer::singleShot(10000, [] { QCoreApplication::exit(1); });
    return QGuiApplication::exec();
}
