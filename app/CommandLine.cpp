/*
 * Turns the argument list into a CommandLine value and then acts on that value. ParseCommandLine
 * reads from left to right and stops at the first argument that settles the outcome; the palette
 * format is worked out last, because --format may stand before or after the file. Errors travel as
 * text inside the value until HandleCommandLine prints them. That function returns an exit status
 * when the work is done, or an empty optional when the caller is to open the window.
 */
#include "app/CommandLine.h"

#include <cstdio>
#include <string_view>

#include "app/Convert.h"
#include "app/PaletteCommand.h"
#include "core/Version.h"

namespace app {

namespace {

#ifdef _WIN32
// With false, ParseCommandLine refuses what is left over as an unknown option before it looks at
// the Qt lists below.
constexpr bool kTakesQtOptions = false;
#else
constexpr bool kTakesQtOptions = true;
#endif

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
// These stand alone, so the parser goes straight on to the next argument. An option with a value
// must not be listed here: its value would then be read as an argument of its own and refused.
constexpr std::string_view kQtFlags[] = {"reverse", "testability", "widgetcount", "sync",
                                         "nograb",  "dograb",      "qdevel",      "qdebug"};
// Matched as prefixes, since the value follows in the same argument: "style=fusion" begins with
// "style=". The equals sign belongs to the entry, so "stylefusion" does not match.
constexpr std::string_view kQtOptionsWithAttachedValue[] = {
    "style=", "stylesheet=", "qmljsdebugger="};

// Exact, case-sensitive comparison. N is deduced from the array, so a list can grow without a
// count to adjust.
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
        // substr cuts at the end of the word, so a word shorter than the entry compares unequal
        // instead of reading past its end.
        if (word.substr(0, entry.size()) == entry)
            return true;
    }
    return false;
}

std::string Quoted(std::string_view text) {
    return "„" + std::string(text) + "“";
}

// Starts from a fresh CommandLine, so whatever was gathered before the error, such as a palette
// file or a platform name, is dropped.
CommandLine Error(std::string message) {
    CommandLine line;
    line.action = CommandLine::Action::Error;
    line.error = std::move(message);
    return line;
}

// Looks through the list ahead of the real parsing, so that "--format gpl --export-palettes a.gpl"
// is known as a palette command although --format comes first. What follows "--" is plain text and
// does not count.
bool HasPaletteCommand(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--")
            return false;
        if (argument == "--export-palettes" || argument == "--import-palettes")
            return true;
    }
    return false;
}

// The palette file and its format, once every argument is read.
CommandLine CheckPaletteFile(CommandLine line, const std::string& formatWord) {
    using palette::exchange::Format;
    // The parser gets here with Run or one of the palette actions; Run has no file to check and
    // passes through unchanged.
    const bool palettes = line.action == CommandLine::Action::ExportPalettes ||
                          line.action == CommandLine::Action::ImportPalettes;
    if (!palettes)
        return line;
    std::optional<Format> format;
    // A given format wins over the file's ending: "--export-palettes a.css --format gpl" writes
    // gpl. An empty word counts as none, so "--format=" falls back to the ending.
    if (!formatWord.empty()) {
        format = palette::exchange::FormatFromWord(formatWord);
        if (!format)
            return Error("unbekanntes Palettenformat " + Quoted(formatWord) +
                         " (gpl, ase, css oder tokens)");
    } else if (line.paletteFile == "-") {
        // Standard input and output have no file name whose ending could decide.
        return Error("zu „-“ fehlt „--format gpl|ase|css|tokens“");
    } else {
        format = palette::exchange::FormatFromFileName(line.paletteFile);
        if (!format)
            return Error("das Palettenformat von " + Quoted(line.paletteFile) +
                         " ist unbekannt (.gpl, .ase, .css, .tokens.json oder „--format“)");
    }
    // Each branch above has either set the format or returned, so there is a value to dereference.
    line.paletteFormat = *format;
    return line;
}

}  // namespace

// A conversion is only recognised here, and its arguments are checked later by RunConvertCommand.
// Everything else is checked completely in the second loop.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    // The palette commands take their own --format; without them, --format is the conversion's.
    if (!HasPaletteCommand(arguments) && IsConvertCommand(arguments)) {
        // Only help and version are looked for, and they win anywhere before "--". After it they
        // are texts: "--convert -- --help" tries to convert "--help".
        line.action = CommandLine::Action::Convert;
        for (const std::string& argument : arguments) {
            if (argument == "--")
                break;
            if (argument == "-h" || argument == "--help")
                line.action = CommandLine::Action::Help;
            if (argument == "-v" || argument == "--version")
                line.action = CommandLine::Action::Version;
            // Stops at the first hit, so that "--convert --version --help" shows the version and
            // is not overwritten by the later --help.
            if (line.action != CommandLine::Action::Convert)
                break;
        }
        return line;
    }
    std::string formatWord;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Returning at once means that a wrong argument after --help goes unreported, while one
        // before it has already ended the parsing with an error.
        if (argument == "-h" || argument == "--help") {
            line.action = CommandLine::Action::Help;
            return line;
        }
        if (argument == "-v" || argument == "--version") {
            line.action = CommandLine::Action::Version;
            return line;
        }
        // Refuses plain words, empty arguments and a lone "-". Option values do not come by here,
        // because the index has already stepped over them; that is how "-" can still name a
        // standard stream.
        if (argument.size() < 2 || argument[0] != '-')
            return Error("unerwartetes Argument " + Quoted(argument));
        // Without a palette command the list would have been taken as a conversion above, so
        // --convert can only turn up here next to one.
        if (argument == "--convert")
            return Error("„--convert“ und die Palettendateien schließen einander aus");
        if (argument.starts_with("--format=")) {
            // 9 is the length of "--format=", so "--format=css" leaves "css". A later --format
            // replaces an earlier one, and the word is not checked until the loop is over.
            formatWord = argument.substr(9);
            continue;
        }
        const bool exports = argument == "--export-palettes";
        if (exports || argument == "--import-palettes" || argument == "--format") {
            // The next argument is taken as the value whatever it looks like: "--export-palettes
            // --help" names a file "--help". Only a missing or empty value is refused.
            if (i + 1 == arguments.size() || arguments[i + 1].empty())
                return Error("zur Option " + Quoted(argument) + " fehlt der Wert");
            // Moves the index past the value. `argument` still refers to the option, which the
            // tests below depend on.
            const std::string& value = arguments[++i];
            if (argument == "--format") {
                formatWord = value;
                continue;
            }
            // The action has left Run once a palette command was read, so a second one is refused,
            // even the same one again.
            if (line.action != CommandLine::Action::Run)
                return Error("„--export-palettes“ und „--import-palettes“ schließen einander aus");
            line.action =
                exports ? CommandLine::Action::ExportPalettes : CommandLine::Action::ImportPalettes;
            line.paletteFile = value;
            continue;
        }
        if (!kTakesQtOptions)
            return Error("unbekannte Option " + Quoted(argument));
        std::string_view word(argument);
        // "-platform" and "--platform" both become "platform". The argument has at least two
        // characters here, so the cut stays in range; a bare "--" leaves an empty word, which
        // matches no list and is refused as unknown.
        word.remove_prefix(word.substr(0, 2) == "--" ? 2 : 1);
        if (OneOf(word, kQtFlags) || StartsWithOneOf(word, kQtOptionsWithAttachedValue))
            continue;
        if (!OneOf(word, kQtOptionsWithValue))
            return Error("unbekannte Option " + Quoted(argument));
        // Unlike the palette options, Qt's options may have an empty value.
        if (i + 1 == arguments.size())
            return Error("zur Option " + Quoted(argument) + " fehlt der Wert");
        const std::string& value = arguments[++i];
        // Only these two values are kept, for the platform choice in main. The others are merely
        // stepped over, since QApplication gets the original argv and reads them itself.
        if (word == "platform")
            line.platformArgument = value;
        if (word == "display")
            line.displayArgument = value;
    }
    return CheckPaletteFile(std::move(line), formatWord);
}

// The neighbouring literals are joined at compile time, which lets the #ifdef choose between whole
// paragraphs. Options and format names are written out by hand, so a change to the parsers or to
// their format tables has to be repeated here.
std::string HelpText() {
    return std::string("Aufruf: tintalo [OPTION …]\n") + core::kTitle +
           " – Farbwerkzeug für Webdesigner: Farben zusammenstellen,\n"
           "vom Bildschirm aufnehmen, vergleichen und als HTML-, RGB- oder TColor-Wert\n"
           "kopieren.\n"
           "\n"
           "Optionen:\n"
           "  -h, --help      diese Hilfe zeigen und beenden\n"
           "  -v, --version   Name und Version zeigen und beenden\n"
           "  --convert [TEXT …]\n"
           "                  Farbwerte umrechnen, ohne Fenster: jeden TEXT oder, ohne TEXT,\n"
           "                  jede Zeile der Standardeingabe; je Wert eine Zeile Ausgabe\n"
           "                  (leer, wenn der Text kein Farbwert ist; der Grund steht auf\n"
           "                  der Standardfehlerausgabe). Gelesen wird jede feste CSS-Farbe:\n"
           "                  #36c, rebeccapurple, rgb(51 102 204), hsl(220 60% 50%), hwb(),\n"
           "                  lab(), lch(), oklab(), oklch(), color(display-p3 …) und andere\n"
           "  --format FORMAT Schreibweise der Ausgabe: html (Vorgabe, #3366CC), rgb\n"
           "                  (RGB(51,102,204)), tcolor ($00CC6633), css-rgb, css-hsl,\n"
           "                  css-hwb oder css-oklch\n"
           "  --export-palettes DATEI\n"
           "                  die vier gespeicherten Farbpaletten in DATEI schreiben\n"
           "  --import-palettes DATEI\n"
           "                  die Farben aus DATEI ab Palette 1, Farbe 1 in die Farbpaletten\n"
           "                  übernehmen und speichern\n"
           "  --format gpl|ase|css|tokens\n"
           "                  mit einer Palettendatei ihr Format; sonst gilt ihre Endung\n"
           "                  (.gpl, .ase, .css, .tokens.json). DATEI „-“ ist die\n"
           "                  Standardausgabe oder -eingabe und braucht „--format“.\n"
           "\n"
#ifdef _WIN32
           "Die Farbpaletten stehen in tintalo.ini neben dem Programm, wenn dieser Ordner\n"
           "beschreibbar ist, sonst in %APPDATA%\\Tintalo\\tintalo.ini.\n"
#else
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
#endif
           "Beendigungsstatus: 0 bei Erfolg, 1 ohne erreichbare Anzeige, wenn ein Text bei\n"
           "--convert kein Farbwert ist oder eine Palettendatei sich nicht lesen oder\n"
           "schreiben lässt, 2 bei falschen Optionen. Mehr in „man tintalo“.\n";
}

// The caller must test whether there is a status, not whether it is zero: 0 also ends the program.
// The arguments are passed along because a CommandLine does not hold the texts of a conversion.
std::optional<int> HandleCommandLine(const std::vector<std::string>& arguments,
                                     const CommandLine& line) {
    // There is no default case, so a compiler that warns about incomplete switches can point out a
    // new Action that is not handled.
    switch (line.action) {
        case CommandLine::Action::Convert:
            return RunConvertCommand(arguments, stdin, stdout, stderr);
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
        case CommandLine::Action::ExportPalettes:
            // The format was settled by CheckPaletteFile. The settings come from the same call
            // that main uses for the window.
            return ExportPalettes(line.paletteFile, line.paletteFormat, palette::SettingsPath());
        case CommandLine::Action::ImportPalettes:
            return ImportPalettes(line.paletteFile, line.paletteFormat, palette::SettingsPath());
        case CommandLine::Action::Run:
            break;
    }
    return std::nullopt;
}

}  // namespace app
