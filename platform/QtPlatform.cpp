#include "platform/QtPlatform.h"

#include <QDir>
#include <QLibraryInfo>
#include <QList>
#include <algorithm>
#include <cstdio>

namespace platform {

namespace {

bool IsWayland(const QByteArray& entry) {
    return entry.startsWith("wayland");
}

// Whether one of the plugins QT_QPA_PLATFORM lists is a Wayland one.
bool AsksWayland(const QList<QByteArray>& requested) {
    return std::any_of(requested.begin(), requested.end(),
                       [](const QByteArray& entry) { return IsWayland(entry.trimmed()); });
}

// Folders Qt searches for platform plugins.
QStringList PluginFolders() {
    QStringList folders{QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                        QStringLiteral("/platforms")};
    for (const QString& dir :
         qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts))
        folders << dir + QStringLiteral("/platforms");
    folders << qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH")
                   .split(QDir::listSeparator(), Qt::SkipEmptyParts);
    return folders;
}

bool WaylandPluginInstalled() {
    // Compared by hand: a name filter would compile a regular expression, which loads PCRE's
    // pages into every start of the program.
    for (const QString& folder : PluginFolders()) {
        for (const QString& name : QDir(folder).entryList(QDir::Files)) {
            if (name.startsWith(QLatin1String("libqwayland")) &&
                name.endsWith(QLatin1String(".so")))
                return true;
        }
    }
    return false;
}

}  // namespace

PlatformChoice ChoosePlatform(const PlatformEnvironment& env) {
    const QList<QByteArray> requested = env.qpaPlatform.split(';');
    if (env.qpaPlatform.trimmed().isEmpty()) {
        if (!env.waylandDisplay)
            return {};
        // Qt alone would stay on the X server on some Wayland desktops.
        if (env.waylandPlugin)
            return {"wayland;xcb", {}, true};
    } else if (!AsksWayland(requested) || env.waylandPlugin) {
        return {};
    }
    // Wayland is wanted and the plugin is missing.
    QByteArray others;
    for (const QByteArray& entry : requested) {
        if (!entry.trimmed().isEmpty() && !IsWayland(entry.trimmed()))
            others += (others.isEmpty() ? "" : ";") + entry.trimmed();
    }
    if (others.isEmpty() && env.x11Display)
        others = "xcb";
    if (others.isEmpty()) {
        return {{},
                QStringLiteral("Tintalo kann nicht starten: Für Wayland fehlt das Qt-Modul "
                               "(Paket qt6-wayland). Installieren Sie es, zum Beispiel mit "
                               "„sudo apt-get install qt6-wayland“."),
                false};
    }
    return {others,
            QStringLiteral("Für Wayland fehlt das Qt-Modul (Paket qt6-wayland); Tintalo läuft "
                           "deshalb über X11."),
            true};
}

bool ChoiceNeedsWaylandPlugin(const QByteArray& qpaPlatform, bool waylandDisplay) {
    return qpaPlatform.trimmed().isEmpty() ? waylandDisplay : AsksWayland(qpaPlatform.split(';'));
}

bool PreparePlatform() {
    PlatformEnvironment env;
    env.qpaPlatform = qgetenv("QT_QPA_PLATFORM");
    env.waylandDisplay = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    env.x11Display = !qEnvironmentVariableIsEmpty("DISPLAY");
    env.waylandPlugin =
        ChoiceNeedsWaylandPlugin(env.qpaPlatform, env.waylandDisplay) && WaylandPluginInstalled();
    const PlatformChoice choice = ChoosePlatform(env);
    if (!choice.message.isEmpty())
        std::fprintf(stderr, "%s\n", choice.message.toUtf8().constData());
    if (!choice.qpaPlatform.isEmpty())
        qputenv("QT_QPA_PLATFORM", choice.qpaPlatform);
    return choice.canStart;
}

namespace {
constexpr char kNoSharedMemory[] = "QT_XCB_NO_MITSHM";
}

PixelsOverConnection::PixelsOverConnection() : set_(!qEnvironmentVariableIsSet(kNoSharedMemory)) {
    if (set_)
        qputenv(kNoSharedMemory, "1");
}

void PixelsOverConnection::connected() {
    if (set_)
        qunsetenv(kNoSharedMemory);
    set_ = false;
}

}  // namespace platform
