// The palette store's settings file: 48 custom colours in the INI section "CFarben".
// Plain C++ on std::filesystem and POSIX calls; no Qt.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/Color.h"

namespace palette {

inline constexpr int kColorCount = 48;
// The colour of swatch CFarbe<N> at index N-1.
using Colors = std::array<core::TColor, kColorCount>;

inline constexpr std::string_view kFileName = "tintalo.ini";
inline constexpr std::string_view kSectionName = "CFarben";
// Key and swatch names are this prefix and the number 1..48 without leading zeros.
inline constexpr std::string_view kKeyPrefix = "CFarbe";
// Larger files are not settings files: they load as no file and a save replaces them.
inline constexpr std::size_t kMaxFileSize = 1024 * 1024;

// The 48 colours of a settings-file text. Never throws; accepts any bytes.
// - Lines end with LF or CRLF (a lone CR ends no line). Leading and trailing blanks of a
//   line, a key and a value are ignored; a UTF-8 byte order mark at the start is skipped.
// - A line whose first non-blank character is ';' or '#' is a comment, one starting with '['
//   a section header (the name ends at the first ']'), one holding '=' a key line
//   (key before the first '=', value after it); anything else is ignored.
// - Section and key names match without regard to ASCII case; every section named CFarben
//   counts, and the first line of a key in them wins, even when its value is not a number.
// - A value is a decimal number in the signed 32-bit range with an optional sign, or
//   "$", "0x" or "0X" and hexadecimal digits of at most 32 significant bits, taken as a
//   32-bit pattern ("$FF000005" is the system colour -16777211, "0xFFFFFFFF" is -1).
//   Anything else (empty, letters, a signed hexadecimal value, a number out of range,
//   an inline comment) gives 0 for that swatch alone.
// - A text holding a NUL byte is not a settings file: all 48 colours are 0.
Colors ParseColors(std::string_view text);

// The text of the settings file after writing colors into oldText; ParseColors of the
// result gives back colors, and updating the result again changes nothing.
// - An empty oldText, or one that is not a settings file (a NUL byte), gives a fresh text:
//   "[CFarben]" and the lines CFarbe1=.. to CFarbe48=.. in ascending order, LF line ends.
// - Otherwise every byte is kept except the value on the line ParseColors reads for each
//   key, which is replaced in place (the key's spelling and the blanks around it stay).
//   Keys missing from every CFarben section are added in ascending order after the last
//   key line of the first CFarben section (so before comments that introduce the next
//   section), or right after its header when it has no key lines. Without such a section,
//   one is appended at the end, after a blank line. Added lines end with the text's
//   dominant line end (CRLF when more lines end with CRLF than with LF), and a text
//   without a final line end gets none.
// Values are written as signed decimal numbers.
std::string UpdateText(std::string_view oldText, const Colors& colors);

// The settings file for an executable in exeDir: exeDir/tintalo.ini when that directory is
// writable by this process, else tintalo/tintalo.ini in the user's configuration directory
// ($XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config).
std::filesystem::path SettingsPathFor(const std::filesystem::path& exeDir);
// SettingsPathFor the directory of the running executable (from /proc/self/exe, so with
// symbolic links resolved).
std::filesystem::path SettingsPath();

// The colours stored in a settings file. Never throws: a missing or unreadable file,
// a directory or other non-regular file in its place, a file larger than kMaxFileSize or
// one holding a NUL byte gives all 0.
Colors Load(const std::filesystem::path& file);

// A save that failed; the old file is as it was. what() is the German message naming the
// file and the reason, e.g. "Die Farbpaletten konnten nicht in „/a/tintalo.ini“ gespeichert
// werden: Keine Schreibberechtigung für den Ordner."
class SaveError : public std::runtime_error {
public:
    SaveError(const std::filesystem::path& file, std::string_view reason, int errorNumber);
    const std::filesystem::path& file() const { return file_; }
    int errorNumber() const { return errorNumber_; }

private:
    std::filesystem::path file_;
    int errorNumber_;
};

// Writes colors into the settings file as UpdateText does with its current content; a
// file that Load reads as no file is replaced by a fresh one, unless it is write-protected.
// The file is always whole: the new text goes into a temporary file in the same directory,
// is flushed to the disk and renamed over the old one. A symbolic link is followed and the
// file it names is replaced; the new file keeps the old one's permission bits. A missing
// directory is created. Temporary files left by saves that were killed are removed.
// Throws SaveError when any step fails, after removing the temporary file (nothing else
// but std::bad_alloc).
void Save(const std::filesystem::path& file, const Colors& colors);

}  // namespace palette
