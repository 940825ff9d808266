// The system's font configuration, read on another core while the application object connects
// to the display. Qt reads it at the window's first text, on the path to the first paint: a
// few milliseconds of parsing, which the bare toolkit spends there too. Read ahead, Qt finds
// it loaded.
//
// fontconfig reads environment variables and the locale's decimal point meanwhile, so nothing
// may change either while the thread runs: the locale is set up before it starts, as the
// application object would set it, and the launcher's startup id, which Qt's X11 plugin takes
// out of the environment as it connects, is taken out before and handed to the plugin after.
// The program's own changes to the environment come before the constructor or after wait().
#pragma once

#include <QByteArray>
#include <thread>

namespace platform {

class FontConfigAhead {
public:
    FontConfigAhead();
    ~FontConfigAhead();
    FontConfigAhead(const FontConfigAhead&) = delete;
    FontConfigAhead& operator=(const FontConfigAhead&) = delete;

    // After the application object connected and before the first text: waits until the
    // configuration is read (at once when it is, or when no thread could start) and gives the
    // startup id to the X11 plugin, which ends the launcher's feedback when the window shows.
    void wait();

private:
    QByteArray startupId_;
    std::thread thread_;
};

}  // namespace platform
