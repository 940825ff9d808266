// Program entry: the application object, the one window, the event loop.
#include <malloc.h>
#include <QApplication>
#include <optional>

#include "app/CommandLine.h"
#include "core/Version.h"
#include "palette/Palette.h"

#include "platform/AppIcon.h"
#include "platform/ClipboardKeeper.h"
#include "platform/FontConfigAhead.h"
#include "platform/QtMessages.h"
#include "platform/QtPlatform.h"
#include "platform/SessionBus.h"
#include "platform/WaylandWindow.h"
#include "ui/Appearance.h"
#include "ui/Farbe1.h"

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = app::HandleCommandLine(argc, argv))
        return *status;
    platform::InstallGermanQtMessages();
    platform::AvoidSessionBusAutolaunch();
    if (!platform::PreparePlatform())
        return 1;
    // One heap for every thread: the threads besides this one allocate little, and a heap of
    // their own would cost each its own pages.
    mallopt(M_ARENA_MAX, 1);
    platform::PixelsOverConnection pixels;
    platform::FontConfigAhead fonts;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(core::kProductName));
    QApplication::setApplicationVersion(QString::fromUtf8(core::kVersion));
    QApplication::setDesktopFileName(QStringLiteral("de.korvanet.Tintalo"));
    QApplication::setWindowIcon(platform::AppIcon());
    SetUpAppearance(app);
    // Ends the program when the window closes, unless copied text still needs it.
    platform::ClipboardKeeper keeper(app);
    fonts.wait();
    pixels.connected();
    TForm1 form(palette::SettingsPath());
    form.show();
    platform::KeepNormalState(form.windowHandle());
    return QApplication::exec();
}
