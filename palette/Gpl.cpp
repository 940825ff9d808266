// GIMP palettes: a "GIMP Palette" line, header fields, comments and "R G B name" lines.
#include <algorithm>
#include <cstdio>
#include <string>

#include "palette/ExchangeDetail.h"

namespace palette::exchange::detail {

namespace {

// Reads and writes GIMP palettes as text. ReadGpl cuts one line after another off the front of a
// view, checks the signature on the first, skips header fields, comments and blank lines, and
// takes three channels and a name from each other line. The first line that does not fit ends the
// read with a Failure naming its number, so no partial palette is returned. WriteGpl passes names
// through OneLine, because a line break inside one would start a new line in the file.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A field such as "Name: Bears" or "Columns: 16": a word of letters ending with ':'.
bool IsHeaderField(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && (IsLetter(line[i]) || line[i] == '-' || line[i] == '_'))
        ++i;
    // A colour line starts with a digit or sign and stops at i == 0, so it is never taken for a
    // field, whatever its name holds.
    return i > 0 && i < line.size() && line[i] == ':';
}

// An optionally signed decimal number at the start of text, clamped to 0..255 as GIMP does;
// consumes it, or returns -1 when there is none.
int TakeChannel(std::string_view& text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    if (i == text.size() || !IsDigit(text[i]))
        return -1;
    int value = 0;
    // The cap keeps a long run of digits from overflowing int; 1000 is still above 255, so the
    // result clamps the same.
    for (; i < text.size() && IsDigit(text[i]); ++i)
        value = std::min(value * 10 + (text[i] - '0'), 1000);
    // Refuses "12.5" or "12a" as a whole instead of reading 12 and leaving the rest to the next
    // channel.
    if (i < text.size() && !IsBlank(text[i]))
        return -1;
    text.remove_prefix(i);
    return negative ? 0 : std::min(value, 255);
}

std::string OneLine(std::string_view name) {
    std::string line(name);
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    return line;
}

}  // namespace

ReadResult ReadGpl(std::string_view bytes) {
    std::string_view text = bytes;
    // A UTF-8 byte order mark would otherwise make the comparison with the signature fail.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    ReadResult result;
    std::size_t number = 0;
    while (!text.empty()) {
        // find gives npos for a last line without LF; the minimum turns that into the rest of the
        // text, and the one below keeps the cut inside it.
        const std::size_t end = std::min(text.find('\n'), text.size());
        // The split leaves the CR of a CRLF file on the line; it counts as a blank and is trimmed
        // here.
        const std::string_view line = Trimmed(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        ++number;
        const std::string where = "Zeile " + std::to_string(number);
        if (number == 1) {
            if (line != "GIMP Palette")
                return Failure(where, "Das ist keine GIMP-Palette (es fehlt „GIMP Palette“).");
            continue;
        }
        if (line.empty() || line.front() == '#' || IsHeaderField(line))
            continue;
        std::string_view rest = line;
        const int r = TakeChannel(rest);
        // After a failed channel the later ones are not tried and become -1 too, so testing b
        // alone covers all three.
        const int g = r < 0 ? -1 : TakeChannel(rest);
        const int b = g < 0 ? -1 : TakeChannel(rest);
        if (b < 0)
            return Failure(where, "Erwartet sind Rot, Grün und Blau als Zahlen und ein Name.");
        // "300 -5 51", a tab and "Sea" give 255, 0, 51 and the name "Sea"; without text after the
        // numbers the name is empty.
        result.swatches.push_back(
            {core::RGB(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                       static_cast<std::uint8_t>(b)),
             Utf8(Trimmed(rest))});
    }
    // Only an empty file, or one holding just the byte order mark, gets here without a line
    // counted.
    if (number == 0)
        return Failure("Zeile 1", "Die Datei ist leer.");
    result.ok = true;
    return result;
}

std::string WriteGpl(const std::vector<Page>& pages) {
    std::string out = "GIMP Palette\nName: ";
    // Several pages share one file but the format has a single name field, so their own names go
    // into the comments below.
    out += pages.size() == 1 ? OneLine(pages.front().name) : std::string("Tintalo");
    out += "\nColumns: 6\n#\n";
    for (const Page& page : pages) {
        if (pages.size() > 1)
            out += "# " + OneLine(page.name) + "\n";
        for (const Swatch& swatch : page.swatches) {
            char rgb[16];
            // Three channels of up to three digits with two blanks take 11 characters and the
            // terminator, which fits in 16.
            std::snprintf(rgb, sizeof rgb, "%3d %3d %3d", core::GetRValue(swatch.color),
                          core::GetGValue(swatch.color), core::GetBValue(swatch.color));
            out += rgb;
            if (!swatch.name.empty()) {
                out += '\t';
                out += OneLine(swatch.name);
            }
            out += '\n';
        }
    }
    return out;
}

}  // namespace palette::exchange::detail
