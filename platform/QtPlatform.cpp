/*
 * Picks the platform plugin before Qt does. The requested list comes from the argument, the
 * environment or a default, Wayland entries drop out when their plugin is not installed, and the
 * first entry left whose display answers wins. The constructor of QtPlatform gathers the
 * environment, runs that choice, prints its message and sets QT_QPA_PLATFORM where the result
 * differs. Both classes change the environment when constructed and undo it in connected(), so
 * they must be constructed before the application object and connected() called after it.
 */
#include "platform/QtPlatform.h"

#include <QDir>
#include <QLibraryInfo>
#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/DisplayProbe.h"

namespace platform {

namespace {

std::string Env(const char* name) {
    return qEnvironmentVariable(name).toStdString();
}

// The plugin's name without its options: "wayland" of "wayland:option".
std::string_view Name(std::string_view entry) {
    return entry.substr(0, entry.find(':'));
}

// A prefix test on the name, so "wayland-egl" and "wayland:option" count as well as "wayland".
bool IsWayland(std::string_view entry) {
    return Name(entry).substr(0, 7) == "wayland";
}

// Blank entries are dropped and spaces around the others trimmed: " xcb ;;wayland" gives "xcb" and
// "wayland".
std::vector<std::string> Split(std::string_view list) {
    std::vector<std::string> entries;
    while (!list.empty()) {
        const std::size_t end = list.find(';');
        std::string_view entry = list.substr(0, end);
        while (!entry.empty() && entry.front() == ' ')
            entry.remove_prefix(1);
        while (!entry.empty() && entry.back() == ' ')
            entry.remove_suffix(1);
        if (!entry.empty())
            entries.emplace_back(entry);
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
    }
    return entries;
}

std::string Join(const std::vector<std::string>& entries) {
    std::string list;
    for (const std::string& entry : entries)
        list += (list.empty() ? "" : ";") + entry;
    return list;
}

// What was tried, for the message: "X11 (DISPLAY=:1)", "Wayland (WAYLAND_DISPLAY=wayland-1)".
std::string X11Tried(const PlatformEnvironment& env) {
    if (env.xDisplayArgument)
        return "X11 (-display " + env.xDisplay + ")";
    return env.xDisplay.empty() ? "X11 (DISPLAY ist leer)" : "X11 (DISPLAY=" + env.xDisplay + ")";
}

std::string WaylandTried(const PlatformEnvironment& env) {
    if (env.waylandSocket)
        return "Wayland (WAYLAND_SOCKET)";
    if (env.waylandDisplay.empty())
        return "Wayland (WAYLAND_DISPLAY ist leer)";
    // A display name that is not an absolute path is looked up in the runtime folder, so without
    // that folder the message names both variables.
    if (env.waylandDisplay.front() != '/' && env.runtimeDir.empty())
        return "Wayland (WAYLAND_DISPLAY=" + env.waylandDisplay + ", XDG_RUNTIME_DIR ist leer)";
    return "Wayland (WAYLAND_DISPLAY=" + env.waylandDisplay + ")";
}

constexpr char kPluginMissing[] = "Für Wayland fehlt das Qt-Modul (Paket qt6-wayland)";
constexpr char kInstallPlugin[] =
    ". Installieren Sie es, zum Beispiel mit „sudo apt-get install qt6-wayland“.";

// Folders Qt searches for platform plugins.
QStringList PluginFolders() {
    QStringList folders{QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                        QStringLiteral("/platforms")};
    for (const QString& dir :
         qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts))
        folders << dir + QStringLiteral("/platforms");
    // These folders are searched as given, without "/platforms" added.
    folders << qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH")
                   .split(QDir::listSeparator(), Qt::SkipEmptyParts);
    return folders;
}

bool WaylandPluginInstalled() {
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

std::vector<std::string> RequestedPlugins(const PlatformEnvironment& env) {
    if (!env.platformArgument.empty())
        return Split(env.platformArgument);
    // A value with no entry in it, such as ";", counts as not set and falls through to the
    // defaults.
    if (std::vector<std::string> listed = Split(env.qpaPlatform); !listed.empty())
        return listed;
    if (!env.waylandDisplay.empty() || env.waylandSocket)
        return {"wayland", "xcb"};
    return {"xcb"};
}

PlatformChoice ChoosePlatform(const PlatformEnvironment& env, const DisplayAnswers& answers) {
    std::vector<std::string> plugins = RequestedPlugins(env);
    // remove_if keeps the order of the entries that stay, which is the order of preference.
    // Whether any were removed must be read before erase, which invalidates the iterator.
    const auto missing = std::remove_if(plugins.begin(), plugins.end(), [&](const auto& entry) {
        return IsWayland(entry) && !env.waylandPlugin;
    });
    const bool pluginMissing = missing != plugins.end();
    plugins.erase(missing, plugins.end());

    PlatformChoice choice;
    // The whole filtered list goes to Qt, not just the entry chosen below. With WAYLAND_DISPLAY
    // set, nothing else requested and no Wayland plugin, {"wayland", "xcb"} becomes "xcb".
    if (env.platformArgument.empty())
        choice.qpaPlatform = Join(plugins);
    std::vector<std::string> tried;
    for (const std::string& entry : plugins) {
        const std::string name(Name(entry));
        // Only these two have a display to ask; another plugin, such as "offscreen", is chosen as
        // soon as its turn comes.
        if (name == "xcb" || IsWayland(name)) {
            if (!answers(name == "xcb" ? "xcb" : "wayland")) {
                tried.push_back(name == "xcb" ? X11Tried(env) : WaylandTried(env));
                continue;
            }
        }
        choice.plugin = name;
        break;
    }
    if (!choice.plugin.empty()) {
        if (pluginMissing && choice.plugin == "xcb")
            choice.message =
                std::string("tintalo: ") + kPluginMissing + "; Tintalo läuft deshalb über X11.";
        return choice;
    }
    std::string unreachable;
    if (tried.size() == 1)
        unreachable = tried[0] + " nicht erreichbar";
    else if (tried.size() > 1)
        unreachable = "weder " + tried[0] + " noch " + tried[1] + " erreichbar";
    // An empty text together with a missing plugin means that no display was asked: the requested
    // entries were all Wayland ones and were removed. The message then speaks of the package
    // alone.
    if (!pluginMissing)
        choice.message =
            "tintalo: " + unreachable + "; Tintalo braucht eine X11- oder Wayland-Sitzung.";
    else if (unreachable.empty())
        choice.message = std::string("tintalo: ") + kPluginMissing + kInstallPlugin;
    else
        choice.message = "tintalo: " + unreachable + ". " + kPluginMissing + kInstallPlugin;
    return choice;
}

QtPlatform::QtPlatform(const std::string& platformArgument, const std::string& displayArgument)
    : userSet_(qEnvironmentVariableIsSet("QT_QPA_PLATFORM")), user_(qgetenv("QT_QPA_PLATFORM")) {
    PlatformEnvironment env;
    env.platformArgument = platformArgument;
    env.qpaPlatform = user_.toStdString();
    env.waylandDisplay = Env("WAYLAND_DISPLAY");
    env.waylandSocket = !qEnvironmentVariableIsEmpty("WAYLAND_SOCKET");
    env.runtimeDir = Env("XDG_RUNTIME_DIR");
    env.xDisplayArgument = !displayArgument.empty();
    env.xDisplay = env.xDisplayArgument ? displayArgument : Env("DISPLAY");
    // Listing the plugin folders is spared where no Wayland plugin is asked for.
    const std::vector<std::string> requested = RequestedPlugins(env);
    env.waylandPlugin = std::any_of(requested.begin(), requested.end(),
                                    [](const auto& e) { return IsWayland(e); }) &&
                        WaylandPluginInstalled();
    const PlatformChoice choice = ChoosePlatform(env, [&env](const std::string& plugin) {
        return plugin == "xcb" ? XDisplayAnswers(env.xDisplay) : WaylandDisplayAnswers();
    });
    if (!choice.message.empty())
        std::fprintf(stderr, "%s\n", choice.message.c_str());
    canStart_ = !choice.plugin.empty();
    // An empty list is not written, so with -platform the variable stays as it was. The texts are
    // compared as written, so "xcb; wayland" joined again as "xcb;wayland" counts as a change too.
    if (!choice.qpaPlatform.empty() && choice.qpaPlatform != env.qpaPlatform) {
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(choice.qpaPlatform));
        changed_ = true;
    }
}

void QtPlatform::connected() {
    if (!changed_)
        return;
    // A variable that was set but empty is put back empty, one that was not set is removed; user_
    // alone could not tell the two apart.
    if (userSet_)
        qputenv("QT_QPA_PLATFORM", user_);
    else
        qunsetenv("QT_QPA_PLATFORM");
    changed_ = false;
}

namespace {
constexpr char kNoSharedMemory[] = "QT_XCB_NO_MITSHM";
}

// A value the user has set, even an empty one, leaves set_ false, so neither this nor connected()
// touches the variable.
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
