// The exchange formats by name, the pages of the palette store and the files they travel in.
#include "palette/Exchange.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "palette/ExchangeDetail.h"
#include "palette/Pages.h"

namespace palette {

// Connects the palette store's pages with the four exchange formats. FormatFromFileName and
// FormatFromWord look a Format up in one table, and Read and Write switch on it to reach that
// format's reader or writer. PagesOf turns stored colours into named pages for writing, while
// Place puts read swatches back; both address the store through SwatchAt, so file order follows
// page and place. The detail functions at the end are helpers for text, positions and numbers, and
// nothing here keeps state between calls.
std::string PageName(int page) {
    return "Palette " + std::to_string(page + 1);
}

}  // namespace palette

namespace palette::exchange {

namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only text is folded to lower case, so ending must already be lower case. Only A to Z are folded;
// other bytes must match exactly.
bool EndsWithNoCase(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size())
        return false;
    text.remove_prefix(text.size() - ending.size());
    return std::equal(text.begin(), text.end(), ending.begin(),
                      [](char a, char b) { return Lower(a) == b; });
}

// The first matching row wins. Both "tokens" rows carry the same format, so a lookup by word gives
// the same answer from either.
struct Named {
    std::string_view word;
    std::string_view ending;
    Format format;
};
// ".tokens.json" before the plain ".json" it ends with.
constexpr Named kFormats[] = {{"gpl", ".gpl", Format::kGpl},
                              {"ase", ".ase", Format::kAse},
                              {"css", ".css", Format::kCss},
                              {"tokens", ".tokens.json", Format::kTokens},
                              {"tokens", ".json", Format::kTokens}};

// The sequence length of a UTF-8 lead byte and whether text[i..] is a valid sequence.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    // The smallest code point that needs this length. Anything below it is an overlong form: E0 80
    // AF decodes to 0x2F, under 0x800, and is refused.
    unsigned min = 0;
    if (lead < 0x80)
        return 1;
    // C0 and C1 could only start overlong forms, 80 to BF are continuation bytes, and F5 upwards
    // would pass 10FFFF, so they all end in the 0 below.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    // Keeps byte(i + k) inside the text when a sequence is cut off at its end. The subtraction
    // relies on the caller passing i below the size.
    if (text.size() - i < length)
        return 0;
    // Leaves the payload bits of the lead byte: mask 0x1F for two bytes, 0x0F for three, 0x07 for
    // four.
    unsigned code = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

}  // namespace

std::optional<Format> FormatFromFileName(std::string_view fileName) {
    for (const Named& named : kFormats) {
        if (EndsWithNoCase(fileName, named.ending))
            return named.format;
    }
    return std::nullopt;
}

std::optional<Format> FormatFromWord(std::string_view word) {
    for (const Named& named : kFormats) {
        if (word == named.word)
            return named.format;
    }
    return std::nullopt;
}

ReadResult Read(Format format, std::string_view bytes) {
    // Repeats the limit for bytes that did not come through ReadFile; a size of exactly
    // kMaxFileSize is still accepted.
    if (bytes.size() > kMaxFileSize)
        return detail::Failure("", "Die Datei ist größer als 16 MiB.");
    switch (format) {
        case Format::kGpl:
            return detail::ReadGpl(bytes);
        case Format::kAse:
            return detail::ReadAse(bytes);
        case Format::kCss:
            return detail::ReadCss(bytes);
        case Format::kTokens:
            return detail::ReadTokens(bytes);
    }
    // Reached only with a value outside the enumerators; ok is then false and error empty.
    return {};
}

std::string Write(Format format, const std::vector<Page>& pages) {
    switch (format) {
        case Format::kGpl:
            return detail::WriteGpl(pages);
        case Format::kAse:
            return detail::WriteAse(pages);
        case Format::kCss:
            return detail::WriteCss(pages);
        case Format::kTokens:
            return detail::WriteTokens(pages);
    }
    return {};
}

std::string SwatchName(int page, int place) {
    const int number = place + 1;
    return "palette-" + std::to_string(page + 1) + "-" + (number < 10 ? "0" : "") +
           std::to_string(number);
}

std::vector<Page> PagesOf(const Colors& colors, const core::SystemColors& system) {
    std::vector<Page> pages(kPageCount);
    for (int page = 0; page < kPageCount; ++page) {
        pages[page].name = PageName(page);
        for (int place = 0; place < kPageSize; ++place) {
            // Resolved before writing, since a file can only carry the plain colour that a system
            // colour shows at this moment. The mask below keeps the 24 RGB bits.
            const core::TColor color = core::ColorToRGB(colors[SwatchAt(page, place)], system);
            pages[page].swatches.push_back({color & 0xFFFFFF, SwatchName(page, place)});
        }
    }
    return pages;
}

Placed Place(const std::vector<Swatch>& swatches, int firstPage, Colors& colors) {
    // A page out of range is moved to the nearest one, so the subtraction below cannot wrap and
    // room is at least one page.
    const std::size_t first = static_cast<std::size_t>(std::clamp(firstPage, 0, kPageCount - 1));
    // With four pages of twelve, firstPage 2 leaves room for 24; of 30 swatches, 24 are taken and
    // 6 left out.
    const std::size_t room = (kPageCount - first) * kPageSize;
    Placed placed;
    placed.taken = std::min(room, swatches.size());
    placed.leftOut = swatches.size() - placed.taken;
    for (std::size_t k = 0; k < placed.taken; ++k) {
        // A running index over all pages: first 2 and k 13 give 37, which is page 3, place 1, both
        // counted from 0.
        const std::size_t place = first * kPageSize + k;
        colors[SwatchAt(static_cast<int>(place / kPageSize), static_cast<int>(place % kPageSize))] =
            swatches[k].color & 0xFFFFFF;
    }
    return placed;
}

std::string PlacedMessage(const Placed& placed, std::size_t converted) {
    std::string message = std::to_string(placed.taken) +
                          (placed.taken == 1 ? " Farbe übernommen, " : " Farben übernommen, ") +
                          std::to_string(placed.leftOut) + " ausgelassen";
    if (converted > 0)
        message += "; " + std::to_string(converted) + " davon umgerechnet";
    return message;
}

namespace detail {

std::string Utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8Length(text, i);
        if (length > 0) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        // Only this one byte is consumed, so a valid sequence right after it is still recognised.
        // The byte is at least 0x80 here and its Latin-1 code point equals its value, so two bytes
        // suffice: E9 becomes C3 A9.
        const unsigned char byte = static_cast<unsigned char>(text[i++]);
        out += static_cast<char>(0xC0 | (byte >> 6));
        out += static_cast<char>(0x80 | (byte & 0x3F));
    }
    return out;
}

std::string LineOf(std::string_view text, std::size_t offset) {
    // Clamped so that an offset past the end names the last line. An LF at offset itself is not
    // counted and so belongs to the line it ends.
    offset = std::min(offset, text.size());
    return "Zeile " + std::to_string(1 + std::count(text.begin(), text.begin() + offset, '\n'));
}

ReadResult Failure(std::string_view where, std::string_view why) {
    ReadResult result;
    result.error = where.empty() ? std::string(why) : std::string(where) + ": " + std::string(why);
    return result;
}

std::string LowerHex(core::TColor color) {
    std::string hex = core::ColorToHTML(color);
    std::transform(hex.begin(), hex.end(), hex.begin(), Lower);
    return hex;
}

int Channel(double fraction) {
    if (!(fraction > 0))  // NaN too
        return 0;
    // Also catches infinity, so lround below only sees values between 0 and 255. Halves round up:
    // 0.5 gives 127.5 and so 128.
    if (fraction >= 1)
        return 255;
    return static_cast<int>(std::lround(fraction * 255));
}

std::string Fraction(int channel) {
    // to_chars and from_chars, unlike printf, ignore the locale's decimal comma.
    const double value = channel / 255.0;
    char text[32];
    char* end = text;
    // Stops at the first text that reads back to the channel. For 127, "0.5" and "0.50" give 128,
    // but "0.498" gives 127. Three decimals are off by at most 0.0005 * 255, about 0.13 of a step,
    // so a match is certain.
    for (int decimals = 1; decimals <= 4; ++decimals) {
        end =
            std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
        double back = 0;
        std::from_chars(text, end, back);
        if (Channel(back) == channel)
            break;
    }
    std::string result(text, end);
    // Channels 0 and 255 match at once as "0.0" and "1.0" and are cut to "0" and "1"; the point
    // goes in the step after the loop.
    while (result.size() > 1 && result.back() == '0' && result.find('.') != std::string::npos)
        result.pop_back();
    if (result.back() == '.')
        result.pop_back();
    return result;
}

std::string Decimal(double value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

}  // namespace detail

}  // namespace palette::exchange
