// Reading and updating the INI text of the settings file. Both directions use the same
// line scanner, so whatever UpdateText writes, ParseColors reads back. UTF-16 files are
// turned into a byte text for the scanner and back, code unit by code unit and losslessly.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "palette/Palette.h"

namespace palette {
namespace {

constexpr std::string_view kBlanks = " \t\r\v\f";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

enum class Kind { kOther, kSection, kKey };

// One line of the text: content [begin, end), line end [end, next).
struct Line {
    std::size_t begin = 0, end = 0, next = 0;
    Kind kind = Kind::kOther;
    std::string_view name;                     // section name or key, without blanks
    std::size_t valueBegin = 0, valueEnd = 0;  // value of a key line, without blanks
};

enum class Encoding { kBytes, kUtf16Le, kUtf16Be };

Encoding EncodingOf(std::string_view text) {
    if (text.starts_with("\xFF\xFE"))
        return Encoding::kUtf16Le;
    if (text.starts_with("\xFE\xFF"))
        return Encoding::kUtf16Be;
    return Encoding::kBytes;
}

// Each UTF-16 code unit after the byte order mark as the one to three bytes UTF-8 would
// give it, lone surrogates included: ASCII stays ASCII, so the scanner sees the lines and
// names, and every other unit comes back unchanged from Utf16Of. An odd byte count has no
// such text.
std::optional<std::string> BytesOfUtf16(std::string_view text, Encoding encoding) {
    text.remove_prefix(2);
    if (text.size() % 2 != 0)
        return std::nullopt;
    const bool little = encoding == Encoding::kUtf16Le;
    std::string out;
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const auto lo = static_cast<unsigned char>(text[little ? i : i + 1]);
        const auto hi = static_cast<unsigned char>(text[little ? i + 1 : i]);
        const unsigned unit = hi << 8 | lo;
        if (unit < 0x80) {
            out += static_cast<char>(unit);
        } else if (unit < 0x800) {
            out += static_cast<char>(0xC0 | unit >> 6);
            out += static_cast<char>(0x80 | (unit & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | unit >> 12);
            out += static_cast<char>(0x80 | (unit >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    return out;
}

// The inverse of BytesOfUtf16, with the byte order mark.
std::string Utf16Of(std::string_view bytes, Encoding encoding) {
    const bool little = encoding == Encoding::kUtf16Le;
    std::string out;
    out.reserve(2 + bytes.size() * 2);
    auto put = [&](unsigned unit) {
        const char lo = static_cast<char>(unit & 0xFF), hi = static_cast<char>(unit >> 8);
        out += little ? lo : hi;
        out += little ? hi : lo;
    };
    put(0xFEFF);
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
        unsigned unit = length == 1 ? lead : length == 2 ? lead & 0x1F : lead & 0x0F;
        for (std::size_t k = 1; k < length && i + k < bytes.size(); ++k)
            unit = unit << 6 | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        put(unit);
        i += length;
    }
    return out;
}

// The text as the scanner reads it, or nothing when it is no settings-file text.
std::optional<std::string> ScannerText(std::string_view text) {
    const Encoding encoding = EncodingOf(text);
    std::optional<std::string> bytes =
        encoding == Encoding::kBytes ? std::string(text) : BytesOfUtf16(text, encoding);
    if (!bytes || bytes->find('\0') != std::string::npos)
        return std::nullopt;
    return bytes;
}

std::string_view Trim(std::string_view s) {
    const std::size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return Lower(x) == Lower(y); });
}

void Classify(std::string_view text, Line& line) {
    const std::string_view content = text.substr(line.begin, line.end - line.begin);
    const std::string_view trimmed = Trim(content);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#')
        return;
    if (trimmed.front() == '[') {
        line.kind = Kind::kSection;
        line.name = Trim(trimmed.substr(1, trimmed.find(']') - 1));
        return;
    }
    const std::size_t eq = content.find('=');
    if (eq == std::string_view::npos)
        return;
    line.name = Trim(content.substr(0, eq));
    if (line.name.empty())
        return;
    line.kind = Kind::kKey;
    // An empty value sits at the end of the content, so a written value follows the blanks.
    std::size_t vb = content.find_first_not_of(kBlanks, eq + 1);
    if (vb == std::string_view::npos)
        vb = content.size();
    std::size_t ve = content.size();
    while (ve > vb && kBlanks.find(content[ve - 1]) != std::string_view::npos)
        --ve;
    // One pair of quotes around the value is no part of it; a write keeps them.
    if (ve - vb >= 2 && (content[vb] == '"' || content[vb] == '\'') &&
        content[ve - 1] == content[vb]) {
        ++vb;
        --ve;
        while (vb < ve && kBlanks.find(content[vb]) != std::string_view::npos)
            ++vb;
        while (ve > vb && kBlanks.find(content[ve - 1]) != std::string_view::npos)
            --ve;
    }
    line.valueBegin = line.begin + vb;
    line.valueEnd = line.begin + ve;
}

std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    std::size_t pos = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    while (pos < text.size()) {
        Line line;
        line.begin = pos;
        const std::size_t lf = text.find('\n', pos);
        if (lf == std::string_view::npos) {
            line.end = line.next = text.size();
        } else {
            line.end = lf > pos && text[lf - 1] == '\r' ? lf - 1 : lf;
            line.next = lf + 1;
        }
        Classify(text, line);
        lines.push_back(line);
        pos = line.next;
    }
    return lines;
}

// 0..47 for the keys CFarbe1..CFarbe48 in any case, else -1.
int KeyIndex(std::string_view key) {
    if (key.size() < kKeyPrefix.size() + 1 || key.size() > kKeyPrefix.size() + 2)
        return -1;
    if (!EqualsNoCase(key.substr(0, kKeyPrefix.size()), kKeyPrefix))
        return -1;
    const std::string_view digits = key.substr(kKeyPrefix.size());
    if (digits.front() == '0')
        return -1;
    int number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        number = number * 10 + (c - '0');
    }
    return number <= kColorCount ? number - 1 : -1;
}

// A value as the integer conversion reads it; "0x" also starts a hexadecimal number, and
// leading zeros of a hexadecimal number do not count toward its 32 bits.
std::optional<std::int32_t> ParseValue(std::string_view v) {
    std::string_view hex;
    if (v.starts_with('$'))
        hex = v.substr(1);
    else if (v.starts_with("0x") || v.starts_with("0X"))
        hex = v.substr(2);
    else
        return core::TryStrToInt(v);
    if (hex.empty())
        return std::nullopt;
    const std::size_t significant = hex.find_first_not_of('0');
    hex = significant == std::string_view::npos ? "0" : hex.substr(significant);
    std::string dollar = "$";
    dollar += hex;
    return core::TryStrToInt(dollar);
}

// Where the keys of the CFarben sections stand in a text, as indices into its lines.
struct Layout {
    std::array<int, kColorCount> firstKeyLine;  // -1 for a missing key
    int insertAfter = -1;                       // last key line or header of the first section
};

Layout FindKeys(const std::vector<Line>& lines) {
    Layout layout;
    layout.firstKeyLine.fill(-1);
    bool inSection = false;
    bool inFirstSection = false;
    for (int n = 0; n < static_cast<int>(lines.size()); ++n) {
        const Line& line = lines[n];
        if (line.kind == Kind::kSection) {
            inSection = EqualsNoCase(line.name, kSectionName);
            inFirstSection = inSection && layout.insertAfter < 0;
            if (inFirstSection)
                layout.insertAfter = n;
        } else if (line.kind == Kind::kKey && inSection) {
            if (inFirstSection)
                layout.insertAfter = n;
            const int index = KeyIndex(line.name);
            if (index >= 0 && layout.firstKeyLine[index] < 0)
                layout.firstKeyLine[index] = n;
        }
    }
    return layout;
}

std::string_view DominantLineEnd(const std::vector<Line>& lines) {
    std::size_t crlf = 0, lf = 0;
    for (const Line& line : lines) {
        if (line.next - line.end == 2)
            ++crlf;
        if (line.next - line.end == 1)
            ++lf;
    }
    return crlf > lf ? "\r\n" : "\n";
}

bool IsBlank(std::string_view text, const Line& line) {
    return Trim(text.substr(line.begin, line.end - line.begin)).empty();
}

std::string KeyLine(int index, core::TColor color) {
    return std::string(kKeyPrefix) + std::to_string(index + 1) + "=" + std::to_string(color);
}

std::string SectionLine() {
    std::string line = "[";
    line += kSectionName;
    line += "]";
    return line;
}

Colors ColorsOfBytes(std::string_view text) {
    Colors colors{};
    const std::vector<Line> lines = SplitLines(text);
    const Layout layout = FindKeys(lines);
    for (int i = 0; i < kColorCount; ++i) {
        if (layout.firstKeyLine[i] < 0)
            continue;
        const Line& line = lines[layout.firstKeyLine[i]];
        colors[i] =
            ParseValue(text.substr(line.valueBegin, line.valueEnd - line.valueBegin)).value_or(0);
    }
    return colors;
}

std::string UpdateBytes(std::string_view oldText, const Colors& colors) {
    const std::vector<Line> lines = SplitLines(oldText);
    const Layout layout = FindKeys(lines);
    const std::string_view eol = DominantLineEnd(lines);

    // New lines go after the first section's last key line, or at the end of the text
    // in a new section set off by a blank line.
    const int anchor =
        layout.insertAfter >= 0 ? layout.insertAfter : static_cast<int>(lines.size()) - 1;
    std::vector<std::string> added;
    if (layout.insertAfter < 0) {
        if (anchor >= 0 && !IsBlank(oldText, lines[anchor]))
            added.emplace_back();
        added.push_back(SectionLine());
    }
    for (int i = 0; i < kColorCount; ++i) {
        if (layout.firstKeyLine[i] < 0)
            added.push_back(KeyLine(i, colors[i]));
    }
    std::vector<int> keyOfLine(lines.size(), -1);
    for (int i = 0; i < kColorCount; ++i) {
        if (layout.firstKeyLine[i] >= 0)
            keyOfLine[layout.firstKeyLine[i]] = i;
    }

    std::string out;
    out.reserve(oldText.size() + added.size() * 20 + kColorCount * 12);
    std::size_t copied = 0;
    auto copyTo = [&](std::size_t pos) {
        out.append(oldText.substr(copied, pos - copied));
        copied = pos;
    };
    // After a line end the added lines each end with one; after a last line without a line
    // end they each begin with one, so the text still ends without.
    auto insert = [&](bool afterLineEnd) {
        for (const std::string& line : added) {
            if (!afterLineEnd)
                out += eol;
            out += line;
            if (afterLineEnd)
                out += eol;
        }
    };
    if (anchor < 0) {
        copyTo(oldText.size());  // nothing or a byte order mark
        insert(true);
        return out;
    }
    for (int n = 0; n < static_cast<int>(lines.size()); ++n) {
        const Line& line = lines[n];
        if (keyOfLine[n] >= 0) {
            copyTo(line.valueBegin);
            out += std::to_string(colors[keyOfLine[n]]);
            copied = line.valueEnd;
        }
        if (n == anchor) {
            copyTo(line.next);
            insert(line.next > line.end);
        }
    }
    copyTo(oldText.size());
    return out;
}

}  // namespace

Colors ParseColors(std::string_view text) {
    const std::optional<std::string> bytes = ScannerText(text);
    return bytes ? ColorsOfBytes(*bytes) : Colors{};
}

TextFault CheckText(std::string_view text) {
    const Encoding encoding = EncodingOf(text);
    if (encoding != Encoding::kBytes && text.size() % 2 != 0)
        return TextFault::kOddUtf16;
    return ScannerText(text) ? TextFault::kNone : TextFault::kNulCharacter;
}

bool IsPaletteText(std::string_view text) {
    const std::optional<std::string> bytes = ScannerText(text);
    if (!bytes)
        return false;
    const std::vector<Line> lines = SplitLines(*bytes);
    return FindKeys(lines).insertAfter >= 0 ||
           std::ranges::all_of(lines, [&](const Line& line) { return IsBlank(*bytes, line); });
}

std::string UpdateText(std::string_view oldText, const Colors& colors) {
    const std::optional<std::string> bytes = ScannerText(oldText);
    if (!bytes)
        return UpdateBytes({}, colors);
    const Encoding encoding = EncodingOf(oldText);
    const std::string updated = UpdateBytes(*bytes, colors);
    return encoding == Encoding::kBytes ? updated : Utf16Of(updated, encoding);
}

}  // namespace palette
