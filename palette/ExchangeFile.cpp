// The files that palettes travel in: read whole up to the size limit, replaced whole.
#include <cerrno>
#include <fstream>
#include <random>
#include <system_error>

#include "palette/Exchange.h"
#include "palette/FileAccess.h"

namespace palette::exchange {

namespace {

// Moves whole files between disk and memory and reports failures as German text. ReadFile collects
// blocks until the end or the size limit; WriteFile fills a temporary file and renames it over the
// old one, or writes straight into a link or device. Both get their wording from ErrnoReason,
// which replaces KnownReason's permission text, as that speaks of a folder, and uses the fallback
// for codes without a text.
std::string ErrnoReason(int error, std::string_view fallback) {
    std::string reason = palette::detail::KnownReason(error);
    if (error == EACCES || error == EPERM)
        reason = "Keine Berechtigung.";
    return reason.empty() ? std::string(fallback) : reason;
}

}  // namespace

FileBytes ReadFile(const std::filesystem::path& file) {
    FileBytes result;
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        result.error = "An dieser Stelle steht ein Ordner.";
        return result;
    }
    // A stream need not set errno when opening fails, so a value left from earlier would otherwise
    // be reported as the reason.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        result.error = ErrnoReason(errno, "Die Datei lässt sich nicht öffnen.");
        // KnownReason words ENOENT as a missing folder; for a read it is the file that is missing.
        if (errno == ENOENT || !std::filesystem::exists(file, error))
            result.error = "Die Datei existiert nicht.";
        return result;
    }
    char buffer[65536];
    // Runs once more at exactly the limit to find out whether more follows, so memory stays within
    // the limit plus one buffer however large the file is.
    while (result.bytes.size() <= kMaxFileSize) {
        in.read(buffer, sizeof buffer);
        result.bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (!in)
            break;
    }
    // Reaching the end sets eofbit and failbit, which is normal here; only badbit means that
    // reading itself failed.
    if (in.bad()) {
        result.error = "Lese- oder Schreibfehler des Datenträgers.";
        return result;
    }
    if (result.bytes.size() > kMaxFileSize) {
        result.bytes.clear();
        result.error = "Die Datei ist größer als 16 MiB.";
        return result;
    }
    result.ok = true;
    return result;
}

std::string WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::is_directory(file, error))
        return "An dieser Stelle steht ein Ordner.";
    // A new or regular file is replaced whole by a temporary file beside it, so that a write
    // that fails leaves the old one as it was; a link, a device or a FIFO is written into.
    const fs::file_status status = fs::symlink_status(file, error);
    const bool replace = !fs::exists(status) || fs::is_regular_file(status);
    fs::path target = file;
    // Beside the file, so that the rename stays within one folder.
    if (replace)
        target += ".tmp-" + std::to_string(std::random_device()());
    errno = 0;
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out)
        return ErrnoReason(errno, "Die Datei lässt sich nicht anlegen.");
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check must come after it to notice a disk that fills up
    // at the end.
    out.close();
    std::string reason;
    if (!out)
        reason = ErrnoReason(errno, "Die Datei ließ sich nicht vollständig schreiben.");
    if (replace && reason.empty()) {
        if (fs::exists(status))
            fs::permissions(target, status.permissions(), error);
        fs::rename(target, file, error);
        if (error)
            reason = "Die Datei ließ sich nicht ersetzen.";
    }
    // Without replace, target is the user's own file and must not be removed.
    if (replace && !reason.empty())
        fs::remove(target, error);
    return reason;
}

}  // namespace palette::exchange
