// What the POSIX and the Win32 file access of the palette store share: the result of reading
// the settings file, the German reasons of a failed save and the few calls each platform
// provides. Private to palette/.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "palette/Palette.h"

namespace palette::detail {

// What a read of the settings file found. error is the platform's error code (errno, or
// GetLastError() on Windows) of kError and kUnreadable.
struct FileText {
    enum class State { kText, kMissing, kNotRegular, kUnreadable, kTooLarge, kNotText, kError };
    State state = State::kMissing;
    std::string text;
    int error = 0;
    TextFault fault = TextFault::kNone;
};

// Sets state and fault of a text read whole: kTooLarge, kNotText or kText.
void Classify(FileText& read);

// The reasons a failed save gives, the same on every platform.
inline constexpr std::string_view kReadOnlyFile = "Die Datei ist schreibgeschützt.";
inline constexpr std::string_view kNoFilePermission = "Keine Schreibberechtigung für die Datei.";
inline constexpr std::string_view kWouldBeTooLarge = "Die Datei würde größer als 1 MiB.";
inline constexpr std::string_view kReplacedMeanwhile =
    "Die Datei wurde während des Speicherns von einem anderen Programm ersetzt.";
inline constexpr std::string_view kTempFileRemoved =
    "Die temporäre Datei wurde von einem anderen Programm entfernt.";
inline constexpr std::string_view kNoReplacePermission =
    "Keine Berechtigung, die Datei zu ersetzen.";
inline constexpr std::string_view kInUse =
    "Die Datei ist eingehängt oder in Benutzung und kann nicht ersetzt werden.";

// The reason for an errno value, or "" for one without a reason of its own.
std::string KnownReason(int errnoValue);

// "An dieser Stelle steht <kind>, keine Datei; es wird nicht ersetzt."
std::string NotAFileReason(std::string_view kind);

// Why the old file was not read, for a save that therefore leaves it alone.
std::string UnreadableReason(const FileText& old);

// „text“
std::string Quoted(std::string_view text);

// The name of a save's temporary file for the settings file `name` starts with this.
std::filesystem::path TempPrefix(const std::filesystem::path& name);

// 12 random letters and digits for a temporary file's name, different in each process.
std::string RandomSuffix(std::uint64_t processId);

// ---- Provided by each platform -------------------------------------------------------------

// The reason for a platform error code (errno, or GetLastError() on Windows).
std::string Reason(int error);

// A path as UTF-8 text for a message.
std::string DisplayName(const std::filesystem::path& path);

// Whether this process may create files in dir.
bool MayWriteInto(const std::filesystem::path& dir);

// The folder of the settings file in the user's configuration folder.
#ifdef _WIN32
inline constexpr std::string_view kUserFolderName = "Tintalo";
#else
inline constexpr std::string_view kUserFolderName = "tintalo";
#endif

}  // namespace palette::detail
