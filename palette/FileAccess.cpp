// The parts of loading and saving that are the same on every platform: how a read text is
// judged and the German messages of a save that fails.
#include "palette/FileAccess.h"

#include <cerrno>
#include <chrono>
#include <random>

namespace fs = std::filesystem;

namespace palette {
namespace detail {

// Judges a settings text that was read and words the reasons why a save fails. Classify sets state
// and fault, UnreadableReason turns them into a sentence, KnownReason does the same for errno
// values, and SaveError wraps the chosen reason in a message that names the file. TempPrefix and
// RandomSuffix supply the parts of a temporary file's name. The only state kept between calls is
// the random generator inside RandomSuffix.
void Classify(FileText& read) {
    // The size comes first, so CheckText never runs over an oversized text and fault keeps its
    // earlier value. The limit found here is that of palette, not the one in palette::exchange.
    if (read.text.size() > kMaxFileSize) {
        read.state = FileText::State::kTooLarge;
        return;
    }
    read.fault = CheckText(read.text);
    read.state =
        read.fault == TextFault::kNone ? FileText::State::kText : FileText::State::kNotText;
}

std::string KnownReason(int errnoValue) {
    // The wording fits saving settings, but the exchange files use it too and replace only some of
    // it, so a changed text shows up there as well.
    switch (errnoValue) {
        case EACCES:
        case EPERM:
            return "Keine Schreibberechtigung für den Ordner.";
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return "Auf dem Datenträger ist kein Platz mehr frei.";
        case EROFS:
            return "Der Datenträger ist schreibgeschützt.";
        case EISDIR:
            return "An dieser Stelle steht ein Ordner.";
        case ENOENT:
            return "Der Ordner existiert nicht.";
        case ENOTDIR:
        case EEXIST:
            return "Ein Teil des Pfads ist kein Ordner.";
        case ELOOP:
            return "Zu viele symbolische Verknüpfungen.";
        case EIO:
            return "Lese- oder Schreibfehler des Datenträgers.";
        case EAGAIN:
            return std::string(kReplacedMeanwhile);
        default:
            // Empty tells the caller to supply a text of its own, as ErrnoReason does with its
            // fallback.
            return "";
    }
}

// kind goes into the sentence unchanged, so it must bring its German article, as in "ein Ordner".
std::string NotAFileReason(std::string_view kind) {
    std::string reason = "An dieser Stelle steht ";
    reason += kind;
    reason += ", keine Datei; es wird nicht ersetzt.";
    return reason;
}

std::string UnreadableReason(const FileText& old) {
    switch (old.state) {
        case FileText::State::kUnreadable:
            return "Keine Leseberechtigung für die Datei; ohne ihren Inhalt wird sie nicht "
                   "überschrieben.";
        case FileText::State::kTooLarge:
            return "Die Datei ist größer als 1 MiB und damit keine Einstellungsdatei; sie wird "
                   "nicht überschrieben.";
        case FileText::State::kNotText:
            // Any fault other than kOddUtf16 is reported as a null character, so a new TextFault
            // needs its own case here.
            return old.fault == TextFault::kOddUtf16
                       ? "Die Datei ist kein gültiger UTF-16-Text; sie wird nicht überschrieben."
                       : "Die Datei enthält ein Nullzeichen und ist damit keine Textdatei; sie "
                         "wird nicht überschrieben.";
        case FileText::State::kError:
            return Reason(old.error);
        default:
            return std::string(kReplacedMeanwhile);
    }
}

std::string Quoted(std::string_view text) {
    std::string quoted = "„";
    quoted += text;
    quoted += "“";
    return quoted;
}

// The parts are joined without a separator: "a.ini" gives ".a.ini.tmp-". name must therefore be a
// bare file name, as "/x/a" would become "./x/a.tmp-".
fs::path TempPrefix(const fs::path& name) {
    fs::path prefix = ".";
    prefix += name.native();
    prefix += ".tmp-";
    return prefix;
}

std::string RandomSuffix(std::uint64_t processId) {
    // Seeded once, on the first call; the processId of later calls has no effect.
    static std::mt19937_64 random([processId] {
        std::uint64_t seed =
            static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
        // Fills the upper half, which the 32 bits of random_device leave alone, so processes
        // starting at the same clock tick still get different seeds.
        seed ^= processId << 32;
        try {
            seed ^= std::random_device{}();
        } catch (...) {
            // The time and the process id are enough; an exclusive create settles the rest.
        }
        return seed;
    }());
    constexpr std::string_view kChars =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string suffix;
    // A 64-bit number modulo 62 favours some characters only by a negligible amount.
    for (int i = 0; i < 12; ++i)
        suffix += kChars[random() % kChars.size()];
    return suffix;
}

}  // namespace detail

namespace {

std::string SaveMessage(const fs::path& file, std::string_view reason) {
    std::string message = "Die Farbpaletten konnten nicht in ";
    message += detail::Quoted(detail::DisplayName(file));
    message += " gespeichert werden: ";
    message += reason;
    return message;
}

}  // namespace

// The base class gets the complete sentence, so what() can be shown as it is. The error number is
// not part of that text and is kept beside it with the path.
SaveError::SaveError(const fs::path& file, std::string_view reason, int errorNumber)
    : std::runtime_error(SaveMessage(file, reason)), file_(file), errorNumber_(errorNumber) {}

}  // namespace palette
