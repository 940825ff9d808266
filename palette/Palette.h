// The palette store's settings file: 48 custom colours in the INI section "CFarben".
// Plain C++ on std::filesystem, no Qt. The text is the same everywhere; the file access is
// POSIX (PaletteFilePosix.cpp, PaletteLocationPosix.cpp) or Win32 (PaletteFileWin32.cpp,
// PaletteLocationWin32.cpp), with the same rules and German messages.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "core/Color.h"

namespace palette {

inline constexpr int kColorCount = 48;
// The colour of swatch CFarbe<N> at index N-1.
using Colors = std::array<core::TColor, kColorCount>;

inline constexpr std::string_view kFileName = "tintalo.ini";
inline constexpr std::string_view kSectionName = "CFarben";
// Key and swatch names are this prefix and the number 1..48 without leading zeros.
inline constexpr std::string_view kKeyPrefix = "CFarbe";
// Larger files are not settings files: they load as black and a save refuses them.
inline constexpr std::size_t kMaxFileSize = 1024 * 1024;

// The 48 colours of a settings-file text. Never throws; accepts any bytes.
// - A text starting with the byte order mark FF FE is UTF-16 LE, one with FE FF UTF-16 BE;
//   any other text is read byte by byte (a UTF-8 byte order mark at the start is skipped).
// - Lines end with LF or CRLF (a lone CR ends no line). Leading and trailing blanks of a
//   line, a key and a value are ignored.
// - A line whose first non-blank character is ';' or '#' is a comment, one starting with '['
//   a section header (the name ends at the first ']'), one holding '=' a key line
//   (key before the first '=', value after it); anything else is ignored.
// - Section and key names match without regard to ASCII case; every section named CFarben
//   counts, and the first line of a key in them wins, even when its value is not a number.
// - A value may stand in one pair of double or single quotes, which are removed first.
//   It is a decimal number in the signed 32-bit range with an optional sign, or
//   "$", "0x" or "0X" and hexadecimal digits of at most 32 significant bits, taken as a
//   32-bit pattern ("$FF000005" is the system colour -16777211, "0xFFFFFFFF" is -1).
//   Anything else (empty, letters, a signed hexadecimal value, a number out of range,
//   an inline comment) gives 0 for that swatch alone.
// - A text that is not a settings-file text (see CheckText) gives all 48 colours 0.
Colors ParseColors(std::string_view text);

// Why bytes are no settings-file text: a NUL character (in whichever encoding), or UTF-16
// with an odd number of bytes.
enum class TextFault { kNone, kNulCharacter, kOddUtf16 };
TextFault CheckText(std::string_view text);

// Whether a settings-file text is empty (but for a byte order mark and blanks) or holds a
// CFarben section: a file that this program wrote or may write into.
bool IsPaletteText(std::string_view text);

// The text of the settings file after writing colors into oldText; ParseColors of the
// result gives back colors, and updating the result again changes nothing.
// - An empty oldText, or one that is not a settings-file text, gives a fresh text:
//   "[CFarben]" and the lines CFarbe1=.. to CFarbe48=.. in ascending order, LF line ends.
// - Otherwise every byte is kept except the value on the line ParseColors reads for each
//   key, which is replaced in place (the key's spelling, the blanks around the value and
//   its quotes stay). The text keeps its encoding: UTF-16 stays UTF-16 of the same byte
//   order with its byte order mark.
//   Keys missing from every CFarben section are added in ascending order after the last
//   key line of the first CFarben section (so before comments that introduce the next
//   section), or right after its header when it has no key lines. Without such a section,
//   one is appended at the end, after a blank line. Added lines end with the text's
//   dominant line end (CRLF when more lines end with CRLF than with LF), and a text
//   without a final line end gets none.
// Values are written as signed decimal numbers.
std::string UpdateText(std::string_view oldText, const Colors& colors);

// Where the palettes are loaded from and saved to; the same file for an injected path.
struct SettingsFiles {
    SettingsFiles(std::filesystem::path file) : load(file), save(std::move(file)) {}
    SettingsFiles(std::filesystem::path loadFrom, std::filesystem::path saveTo)
        : load(std::move(loadFrom)), save(std::move(saveTo)) {}
    bool operator==(const SettingsFiles&) const = default;

    std::filesystem::path load;
    std::filesystem::path save;
};

// Whether an executable in exeDir is an installed program: exeDir is installBinDir (where
// the build installs it), or a folder "bin" beside the "share" folder holding our desktop
// entry (an install under another prefix). Any other copy is portable.
bool IsInstalled(const std::filesystem::path& exeDir, const std::filesystem::path& installBinDir);

// The settings files of an executable in exeDir, with the user's configuration folder
// configHome (empty when unknown). A portable copy in a folder this process may write keeps
// exeDir/tintalo.ini for both. Otherwise the palettes are saved to
// configHome/tintalo/tintalo.ini (configHome\Tintalo\tintalo.ini on Windows) and loaded from
// it when it exists, else from the file beside the executable when that exists (a palette
// shipped with the program).
// Without configHome everything stays beside the executable.
SettingsFiles SettingsFilesFor(const std::filesystem::path& exeDir,
                               const std::filesystem::path& configHome,
                               const std::filesystem::path& installBinDir);

// The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute path, else
// $HOME/.config (the home from the password database without HOME); empty without a home.
// On Windows the roaming application data folder (%APPDATA%).
std::filesystem::path ConfigHome();

// SettingsFilesFor the directory of the running executable (from /proc/self/exe, so with
// symbolic links resolved), the user's configuration folder and the build's install folder.
// On Windows the executable's folder from GetModuleFileNameW, and no install folder: every
// copy is portable, and one in a folder the user may not write (Program Files) saves to
// %APPDATA%\Tintalo\tintalo.ini.
SettingsFiles SettingsPath();

// The colours stored in a settings file. Never throws: a missing or unreadable file,
// a directory or other non-regular file in its place, a file larger than kMaxFileSize or
// one that is no settings-file text gives all 0. Devices and FIFOs are not opened (on Windows
// a device name is opened but not read).
Colors Load(const std::filesystem::path& file);

// A save that failed; the old file is as it was. what() is the German message (UTF-8) naming
// the file and the reason, e.g. "Die Farbpaletten konnten nicht in „/a/tintalo.ini“
// gespeichert werden: Keine Schreibberechtigung für den Ordner." errorNumber() is the errno
// value of the cause, on Windows its system error code (GetLastError()).
class SaveError : public std::runtime_error {
public:
    SaveError(const std::filesystem::path& file, std::string_view reason, int errorNumber);
    const std::filesystem::path& file() const { return file_; }
    int errorNumber() const { return errorNumber_; }

private:
    std::filesystem::path file_;
    int errorNumber_;
};

// Writes colors into the settings file as UpdateText does with its current content.
// The file is always whole: the new text goes into a temporary file in the same directory,
// is flushed to the disk and renamed over the old one; the new file keeps the old one's
// owner where allowed and its permission bits, without setuid and setgid. A missing
// directory is created. Temporary files left by saves that were killed are removed
// (a save holds a lock on its temporary file until the rename).
// Refuses (throws SaveError) and changes nothing when
// - a file there cannot be read as a settings file (no read permission, too large, a NUL
//   character, broken UTF-16): its text would be lost;
// - the file has no write permission bit (for every user, root included), or this user
//   may not write it;
// - something other than a regular file stands there (folder, device, FIFO, socket);
// - it is a symbolic link whose target is not a regular file of this user holding a
//   CFarben section (or nothing); a good target is replaced, the link stays;
// - any step fails (after removing the temporary file).
// Throws nothing else but std::bad_alloc.
// On Windows the new text is flushed (FlushFileBuffers) and takes the old file's place with
// ReplaceFileW, which keeps its attributes and security descriptor (MoveFileExW with
// MOVEFILE_WRITE_THROUGH for a new file); a temporary file is stale after a minute. A save
// refuses a read-only file (FILE_ATTRIBUTE_READONLY), one without write or delete access or
// held open by another program that does not let it be deleted, and a link (reparse point),
// which the replace would turn into a file of its own. A file in use for a moment (a virus
// scanner, another save) is tried again for about half a second. Under wine, whose
// ReplaceFileW is no single step, the new file is renamed over the old one instead.
void Save(const std::filesystem::path& file, const Colors& colors);

}  // namespace palette
