// Program entry: the application object, the one window, the event loop.
#include <QApplication>
#include <optional>

#include "app/CommandLine.h"
#include "core/Version.h"
#include "palette/Palette.h"

#include "platform/AppIcon.h"
#include "platform/ClipboardKeeper.h"
#include "platform/QtMessages.h"
#include "platform/QtPlatform.h"
#include "platform/SessionBus.h"
#include "platform/WaylandWindow.h"
#include "ui/Appearance.h"
#include "ui/Farbe1.h"

// The order of the steps matters: commands that need no window finish before any Qt object exists,
// and the platform is chosen before QApplication connects to it.
int main(int argc, char* argv[]) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const app::CommandLine line = app::ParseCommandLine(arguments);
    if (const std::optional<int> status = app::HandleCommandLine(arguments, line))
        return *status;
    platform::InstallGermanQtMessages();
    platform::AvoidSessionBusAutolaunch();
    platform::QtPlatform qtPlatform(line.platformArgument, line.displayArgument);
    // Asked beforehand because QApplication aborts the process itself when it cannot load a
    // platform plugin.
    if (!qtPlatform.canStart())
        return 1;
    platform::PixelsOverConnection pixels;
    // Takes the options it knows out of argv; `arguments` was copied earlier and keeps them.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(core::kProductName));
    QApplication::setApplicationVersion(QString::fromUtf8(core::kVersion));
    QApplication::setDesktopFileName(QStringLiteral("de.korvanet.Tintalo"));
    QApplication::setWindowIcon(platform::AppIcon());
    SetUpAppearance(app);
    // Ends the program when the window closes, unless copied text still needs it.
    platform::ClipboardKeeper keeper(app);
    qtPlatform.connected();
    pixels.connected();
    // Declared after the application, so it is destroyed before it.
    TForm1 form(palette::SettingsPath());
    form.show();
    // Must follow show(): a widget has no window handle until its native window is created.
    platform::KeepNormalState(form.windowHandle());
    return QApplication::exec();
}
