// The files that palettes travel in: read whole up to the size limit, written in one go.
#include <cerrno>
#include <fstream>
#include <system_error>

#include "palette/Exchange.h"
#include "palette/FileAccess.h"

namespace palette::exchange {

namespace {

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
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        result.error = ErrnoReason(errno, "Die Datei lässt sich nicht öffnen.");
        if (errno == ENOENT || !std::filesystem::exists(file, error))
            result.error = "Die Datei existiert nicht.";
        return result;
    }
    char buffer[65536];
    while (result.bytes.size() <= kMaxFileSize) {
        in.read(buffer, sizeof buffer);
        result.bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (!in)
            break;
    }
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
    std::error_code error;
    if (std::filesystem::is_directory(file, error))
        return "An dieser Stelle steht ein Ordner.";
    errno = 0;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out)
        return ErrnoReason(errno, "Die Datei lässt sich nicht anlegen.");
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        return ErrnoReason(errno, "Die Datei ließ sich nicht vollständig schreiben.");
    return {};
}

}  // namespace palette::exchange
