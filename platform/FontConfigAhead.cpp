#include "platform/FontConfigAhead.h"

#include <fontconfig/fontconfig.h>
#include <qpa/qplatformnativeinterface.h>
#include <QGuiApplication>
#include <clocale>
#include <system_error>

namespace platform {

namespace {
constexpr char kStartupId[] = "DESKTOP_STARTUP_ID";
}

FontConfigAhead::FontConfigAhead() : startupId_(qgetenv(kStartupId)) {
    std::setlocale(LC_ALL, "");
    if (!startupId_.isNull())
        qunsetenv(kStartupId);
    try {
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: Qt reads the configuration itself when it needs it.
    }
}

FontConfigAhead::~FontConfigAhead() {
    if (thread_.joinable())
        thread_.join();
}

void FontConfigAhead::wait() {
    if (thread_.joinable())
        thread_.join();
    if (startupId_.isEmpty())
        return;
    // The X11 plugin's own way to be given a startup id; other plugins have none.
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (const auto function =
            native ? native->nativeResourceFunctionForIntegration("setstartupid") : nullptr) {
        using Generic = void (*)();
        using SetStartupId = void (*)(const char*);
        reinterpret_cast<SetStartupId>(reinterpret_cast<Generic>(function))(startupId_.constData());
    }
    startupId_.clear();
}

}  // namespace platform
