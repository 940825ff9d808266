#include "app/CommandLine.h"

#include <cstdio>
#include <string_view>

#include "core/Version.h"
#include "platform/DisplayProbe.h"

namespace app {

namespace {

// Qt's own options (QGuiApplication, QApplication, the X11 plugin), with one dash or two.
constexpr std::string_view kQtOptionsWithValue[] = {"platform",
                                                    "platformpluginpath",
                                                    "platformtheme",
                                                    "plugin",
                                                    "qwindowgeometry",
                                                    "geometry",
                                                    "qwindowtitle",
                                                    "title",
                                                    "qwindowicon",
                                                    "icon",
                                                    "session",
                                                    "style",
                                                    "stylesheet",
                                                    "display",
                                                    "name",
                                                    "visual"};
constexpr std::string_view kQtFlags[] = {"reverse", "testability", "widgetcount", "sync",
                                         "nograb",  "dograb",      "qdevel",      "qdebug"};
constexpr std::string_view kQtOptionsWithAttachedValue[] = {
    "style=", "stylesheet=", "qmljsdebugger="};

template <std::size_t N>
bool OneOf(std::string_view word, const std::string_view (&list)[N]) {
    for (std::string_view entry : list) {
        if (word == entry)
            return true;
    }
    return false;
}

template <std::size_t N>
bool StartsWithOneOf(std::string_view word, const std::string_view (&list)[N]) {
    for (std::string_view entry : list) {
        if (word.substr(0, entry.size()) == entry)
            return true;
    }
    return false;
}

std::string Quoted(std::string_view text) {
    return "„" + std::string(text) + "“";
}

CommandLine Error(std::string message) {
    CommandLine line;
    line.action = CommandLine::Action::Error;
    line.error = std::move(message);
    return line;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-h" || argument == "--help") {
            line.action = CommandLine::Action::Help;
            return line;
        }
        if (argument == "-v" || argument == "--version") {
            line.action = CommandLine::Action::Version;
            return line;
        }
        if (argument.size() < 2 || argument[0] != '-')
            return Error("unerwartetes Argument " + Quoted(argument));
        std::string_view word(argument);
        word.remove_prefix(word.substr(0, 2) == "--" ? 2 : 1);
        if (OneOf(word, kQtFlags) || StartsWithOneOf(word, kQtOptionsWithAttachedValue))
            continue;
        if (!OneOf(word, kQtOptionsWithValue))
            return Error("unbekannte Option " + Quoted(argument));
        if (i + 1 == arguments.size())
            return Error("zur Option " + Quoted(argument) + " fehlt der Wert");
        const std::string& value = arguments[++i];
        if (word == "platform")
            line.platformArgument = value;
        if (word == "display")
            line.displayArgument = value;
    }
    return line;
}

std::string HelpText() {
    return std::string("Aufruf: tintalo [OPTION …]\n") + core::kTitle +
           " – Farbwerkzeug für Webdesigner: Farben zusammenstellen,\n"
           "vom Bildschirm aufnehmen, vergleichen und als HTML-, RGB- oder TColor-Wert\n"
           "kopieren.\n"
           "\n"
           "Optionen:\n"
           "  -h, --help      diese Hilfe zeigen und beenden\n"
           "  -v, --version   Name und Version zeigen und beenden\n"
           "\n"
           "Dazu gelten die Optionen von Qt, etwa -platform xcb, -display :1, -style fusion\n"
           "und -reverse.\n"
           "\n"
           "Die Farbpaletten: Eine tragbare Kopie (Build-Ordner, USB-Stick, Download-Ordner)\n"
           "lädt und speichert sie in tintalo.ini neben sich, solange sie dort schreiben\n"
           "darf. Ein installiertes Programm und eine Kopie in einem schreibgeschützten\n"
           "Ordner speichern in $XDG_CONFIG_HOME/tintalo/tintalo.ini (ohne XDG_CONFIG_HOME\n"
           "in ~/.config/tintalo/tintalo.ini) und laden, solange es diese Datei nicht gibt,\n"
           "die tintalo.ini neben dem Programm.\n"
           "\n"
           "Beendigungsstatus: 0 bei Erfolg, 1 ohne erreichbare Anzeige, 2 bei falschen\n"
           "Optionen. Mehr in „man tintalo“.\n";
}

std::optional<int> HandleCommandLine(int argc, char** argv) {
    const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.action) {
        case CommandLine::Action::Help:
            std::fputs(HelpText().c_str(), stdout);
            return 0;
        case CommandLine::Action::Version:
            std::printf("%s\n", core::kTitle);
            return 0;
        case CommandLine::Action::Error:
            std::fprintf(stderr, "tintalo: %s\nMehr dazu mit „tintalo --help“.\n",
                         line.error.c_str());
            return 2;
        case CommandLine::Action::Run:
            break;
    }
    const std::string unreachable =
        platform::UnreachableDisplays({line.platformArgument, line.displayArgument});
    if (!unreachable.empty()) {
        std::fprintf(stderr,
                     "tintalo: keine grafische Anzeige erreichbar (%s); Tintalo braucht eine "
                     "X11- oder Wayland-Sitzung.\n",
                     unreachable.c_str());
        return 1;
    }
    return std::nullopt;
}

}  // namespace app
