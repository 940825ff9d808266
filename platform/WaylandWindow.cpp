#include "platform/WaylandWindow.h"

#include <dlfcn.h>
#include <qpa/qplatformnativeinterface.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <memory>

#include "platform/WaylandClient.h"

namespace platform {

namespace {

constexpr Qt::WindowStates kLargeStates = Qt::WindowMaximized | Qt::WindowFullScreen;

bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void* NativeResource(const char* name, QWindow* window) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native ? native->nativeResourceForWindow(name, window) : nullptr;
}

// The Wayland module, loaded at the first need; null (after one message) where it is missing.
const WaylandClient* Client() {
    static const WaylandClient* const client = [] {
        const QString dir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
        const char* why = "nicht gefunden";
        const WaylandClient* (*entry)() = nullptr;
        for (const QString& folder : {dir, dir + QLatin1String(TINTALO_MODULE_DIR "/")}) {
            const QByteArray path = QFile::encodeName(folder + QLatin1String(kWaylandModule));
            if (::access(path.constData(), F_OK) != 0)
                continue;
            void* module = ::dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
            if (module) {
                entry = reinterpret_cast<const WaylandClient* (*)()>(
                    ::dlsym(module, kWaylandClientEntry));
            }
            why = ::dlerror();
            break;
        }
        if (!entry) {
            std::fprintf(stderr,
                         "Tintalo: Das Wayland-Modul %s fehlt oder ist beschädigt (%s). Ohne es "
                         "hält das Fenster seine Größe nicht sicher, und Dialoge des Desktops "
                         "erscheinen ohne Bezug zum Fenster.\n",
                         kWaylandModule, why ? why : "");
            return static_cast<const WaylandClient*>(nullptr);
        }
        return entry();
    }();
    return client;
}

QString WaylandHandle(QWindow* window) {
    const WaylandClient* client = Client();
    void* display = NativeResource("display", window);
    void* surface = NativeResource("surface", window);
    if (!client || !display || !surface)
        return {};
    return client->exportedHandle(window, display, surface);
}

}  // namespace

void KeepNormalState(QWindow* window) {
    // A desktop that insists (a kiosk or phone shell answers every undo with the large state
    // again) would keep both sides busy for ever: after kMaxUndos within kBurstMs the window
    // gives in, until it is back in its normal state after that time. A person's clicks on
    // the button never come that fast.
    constexpr int kMaxUndos = 10;
    constexpr qint64 kBurstMs = 1000;
    struct Insistence {
        QElapsedTimer burst;
        int undos = 0;
        bool givenIn = false;
    };
    auto insistence = std::make_shared<Insistence>();
    QObject::connect(window, &QWindow::windowStateChanged, window, [window, insistence] {
        const Qt::WindowStates states = window->windowStates();
        Insistence& in = *insistence;
        if (!(states & kLargeStates)) {
            if (in.givenIn && in.burst.elapsed() > kBurstMs)
                in.givenIn = false;
            return;
        }
        if (in.givenIn)
            return;
        if (!in.burst.isValid() || in.burst.elapsed() > kBurstMs) {
            in.burst.start();
            in.undos = 0;
        }
        if (++in.undos > kMaxUndos) {
            in.givenIn = true;
            return;
        }
        // Qt has just queued the request (or applied the compositor's); the undo goes out in
        // the same batch, before the compositor can answer the request.
        if (OnWayland()) {
            void* toplevel = NativeResource("xdg_toplevel", window);
            if (const WaylandClient* client = Client(); client && toplevel) {
                client->unsetLargeStates(toplevel, bool(states & Qt::WindowMaximized),
                                         bool(states & Qt::WindowFullScreen));
            }
        }
        // Qt's own idea of the state, later: the title bar is still handling its click.
        QTimer::singleShot(0, window, [window] {
            window->setWindowStates(window->windowStates() & ~kLargeStates);
        });
    });
}

QString PortalParentHandle(QWindow* window) {
    if (!window)
        return {};
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return QStringLiteral("x11:%1").arg(window->winId(), 0, 16);
    if (OnWayland()) {
        const QString handle = WaylandHandle(window);
        if (!handle.isEmpty())
            return QStringLiteral("wayland:") + handle;
    }
    return {};
}

}  // namespace platform
