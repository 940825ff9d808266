// Adobe swatch exchange files: "ASEF", version 1.0, then blocks (group start, colour entry,
// group end), everything big-endian, names in UTF-16 with a final NUL.
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/CssColor.h"
#include "palette/ExchangeDetail.h"

namespace palette::exchange::detail {

namespace {

// Turns the bytes of a swatch file into a ReadResult and a list of pages back into such bytes.
// Reading checks the header, then cuts out one block after another and gives each colour entry a
// Reader of its own, from which NameOf and ColorOf must take name and colour in that order. Group
// blocks are passed over, so the swatches come out as one flat list. Writing builds each block's
// body first, because its length goes in front of it, and puts out every colour as RGB.
constexpr std::uint16_t kGroupStart = 0xC001;
constexpr std::uint16_t kGroupEnd = 0xC002;
constexpr std::uint16_t kColorEntry = 0x0001;
// Written after the channel values of each entry; ColorOf stops before this field and leaves it
// unread.
constexpr std::uint16_t kNormalColor = 2;

// Reads big-endian values of a part of the file; any read past its end fails the reader.
class Reader {
public:
    // base is where bytes begins in the whole file, so a Reader over one block still reports file
    // positions in messages.
    Reader(std::string_view bytes, std::size_t base) : bytes_(bytes), base_(base) {}

    // The subtraction cannot wrap, since at_ never passes the end: Take moves it by the bytes it
    // really got.
    bool Has(std::size_t count) const { return bytes_.size() - at_ >= count; }
    std::size_t Offset() const { return base_ + at_; }
    std::string_view Take(std::size_t count) {
        const std::string_view part = bytes_.substr(at_, count);
        at_ += part.size();
        return part;
    }
    // Near the end this builds a value from fewer bytes without any sign of it, so callers ask Has
    // first. The bytes C0 01 give 0xC001.
    std::uint32_t Number(std::size_t size) {
        std::uint32_t value = 0;
        for (const char c : Take(size))
            value = (value << 8) | static_cast<unsigned char>(c);
        return value;
    }
    float Float() { return std::bit_cast<float>(Number(4)); }

private:
    std::string_view bytes_;
    std::size_t base_;
    std::size_t at_ = 0;
};

std::string Where(std::size_t offset) {
    return "Byte " + std::to_string(offset);
}

// Each branch puts the top bits in the lead byte and six bits in each byte after it: 0x20AC
// becomes E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// UTF-16 code units as UTF-8, up to the first NUL; a lone surrogate gives U+FFFD.
std::string NameOf(Reader& units, std::size_t count) {
    std::string name;
    bool ended = false;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t code = units.Number(2);
        if (code == 0)
            ended = true;
        // Keeps reading after the NUL, because the colour model starts only after all count units.
        if (ended)
            continue;
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < count) {
            // Looks ahead on a copy, so a unit that is no low surrogate stays unread and is
            // decoded in its own right next time round. The test i + 1 < count keeps the
            // look-ahead inside the name.
            Reader ahead = units;
            const std::uint32_t low = ahead.Number(2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                units = ahead;
                ++i;
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            }
        }
        if (code >= 0xD800 && code <= 0xDFFF)
            code = 0xFFFD;
        AppendUtf8(name, code);
    }
    return name;
}

// The UTF-16 units of a UTF-8 name.
std::u16string Utf16(std::string_view utf8) {
    // The loop below takes the length from the lead byte and reads the following bytes without a
    // bounds check, so it depends on well-formed UTF-8.
    const std::string text = Utf8(utf8);
    std::u16string units;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The shifted mask leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for
        // three, 0x07 for four.
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += length;
        if (code >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(code);
        }
    }
    return units;
}

// Writes the lowest size bytes, highest first; higher bits are dropped.
void PutNumber(std::string& out, std::uint32_t value, int size) {
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

void PutName(std::string& out, std::string_view name) {
    const std::u16string units = Utf16(name);
    // The count includes the final NUL: "Rot" is written as 4, three units and a zero, ten bytes
    // in all.
    PutNumber(out, static_cast<std::uint32_t>(units.size() + 1), 2);
    for (const char16_t unit : units)
        PutNumber(out, unit, 2);
    PutNumber(out, 0, 2);
}

void PutBlock(std::string& out, std::uint16_t type, std::string_view body) {
    PutNumber(out, type, 2);
    // The length covers the body alone, not these six bytes of type and length; ReadAse counts the
    // same way.
    PutNumber(out, static_cast<std::uint32_t>(body.size()), 4);
    out += body;
}

// A colour entry's colour, or why not. converted is set for every model but RGB.
struct Entry {
    bool ok = false;
    core::TColor color = 0;
    bool converted = false;
    std::string error;
};

// Expects the reader just behind the name. Failure is used here only to word the message, which
// ReadAse passes on.
Entry ColorOf(Reader& block) {
    Entry entry;
    const std::size_t modelAt = block.Offset();
    if (!block.Has(4)) {
        entry.error = Failure(Where(modelAt), "Der Farbeintrag endet vor dem Farbmodell.").error;
        return entry;
    }
    const std::string_view model = block.Take(4);
    struct Model {
        std::string_view name;
        std::size_t values;
    };
    constexpr Model kModels[] = {{"RGB ", 3}, {"CMYK", 4}, {"LAB ", 3}, {"Gray", 1}};
    std::size_t count = 0;
    for (const Model& known : kModels) {
        if (model == known.name)
            count = known.values;
    }
    if (count == 0) {
        entry.error =
            Failure(Where(modelAt), "Unbekanntes Farbmodell „" + Utf8(model) + "“.").error;
        return entry;
    }
    const std::size_t valuesAt = block.Offset();
    if (!block.Has(4 * count)) {
        entry.error = Failure(Where(valuesAt), "Dem Farbeintrag fehlen Farbwerte.").error;
        return entry;
    }
    double v[4] = {};
    for (std::size_t i = 0; i < count; ++i) {
        v[i] = block.Float();
        // NaN and infinities are refused before any value reaches Channel or the Lab text.
        if (!std::isfinite(v[i])) {
            entry.error = Failure(Where(valuesAt + 4 * i), "Der Farbwert ist keine Zahl.").error;
            return entry;
        }
    }
    entry.ok = true;
    entry.converted = model != "RGB ";
    if (model == "RGB ") {
        entry.color = core::RGB(Channel(v[0]), Channel(v[1]), Channel(v[2]));
    } else if (model == "CMYK") {
        // Black scales what the other inks leave: 0, 1, 1, 0 gives k = 1 and the channels 1, 0, 0,
        // pure red.
        const double k = 1 - v[3];
        entry.color =
            core::RGB(Channel((1 - v[0]) * k), Channel((1 - v[1]) * k), Channel((1 - v[2]) * k));
    } else if (model == "Gray") {
        const int gray = Channel(v[0]);
        entry.color = core::RGB(gray, gray, gray);
    } else {
        // Lightness is stored as 0..1, a and b as they are; CSS Lab is D50, as the file's.
        const std::string css =
            "lab(" + Decimal(v[0] * 100) + " " + Decimal(v[1]) + " " + Decimal(v[2]) + ")";
        const core::css::ReadResult read = core::css::Read(css);
        entry.ok = read.ok;
        entry.color = read.color & 0xFFFFFF;
        if (!read.ok)
            entry.error = Failure(Where(valuesAt), "Der Lab-Wert ist nicht lesbar.").error;
    }
    return entry;
}

}  // namespace

ReadResult ReadAse(std::string_view bytes) {
    Reader file(bytes, 0);
    if (!file.Has(12) || file.Take(4) != "ASEF")
        return Failure(Where(0), "Das ist keine ASE-Datei (es fehlt „ASEF“).");
    const std::uint32_t major = file.Number(2);
    const std::uint32_t minor = file.Number(2);
    if (major != 1) {
        return Failure(Where(4), "Die ASE-Version " + std::to_string(major) + "." +
                                     std::to_string(minor) + " wird nicht gelesen.");
    }
    const std::uint32_t blocks = file.Number(4);
    ReadResult result;
    // A file that ends cleanly before its count of blocks is read as far as it goes.
    for (std::uint32_t n = 0; n < blocks && file.Has(1); ++n) {
        const std::size_t at = file.Offset();
        if (!file.Has(6))
            return Failure(Where(at), "Der Block ist abgeschnitten.");
        const std::uint32_t type = file.Number(2);
        const std::uint32_t length = file.Number(4);
        // Must come before Take, which would otherwise return a shortened block silently.
        if (!file.Has(length))
            return Failure(Where(at), "Der Block reicht über das Ende der Datei hinaus.");
        // The body starts six bytes after at, behind type and length. The block's own Reader keeps
        // a faulty entry from reading into the next block.
        Reader block(file.Take(length), at + 6);
        if (type != kColorEntry)
            continue;  // group start and end, and blocks of later versions
        if (!block.Has(2))
            return Failure(Where(block.Offset()), "Dem Farbeintrag fehlt der Name.");
        const std::size_t units = block.Number(2);
        if (!block.Has(2 * units))
            return Failure(Where(block.Offset()), "Der Name ist länger als der Farbeintrag.");
        std::string name = NameOf(block, units);
        const Entry entry = ColorOf(block);
        if (!entry.ok) {
            result.error = entry.error;
            // One unreadable entry refuses the whole file, so the colours gathered so far are
            // dropped.
            result.swatches.clear();
            return result;
        }
        result.converted += entry.converted ? 1 : 0;
        result.swatches.push_back({entry.color, std::move(name)});
    }
    result.ok = true;
    return result;
}

std::string WriteAse(const std::vector<Page>& pages) {
    // Collected apart from the header, which needs the number of blocks before the first of them.
    std::string blocks;
    std::uint32_t count = 0;
    for (const Page& page : pages) {
        std::string group;
        PutName(group, page.name);
        PutBlock(blocks, kGroupStart, group);
        for (const Swatch& swatch : page.swatches) {
            std::string entry;
            PutName(entry, swatch.name);
            entry += "RGB ";
            for (const int channel : {core::GetRValue(swatch.color), core::GetGValue(swatch.color),
                                      core::GetBValue(swatch.color)}) {
                // Channels are stored as floats from 0 to 1: 255 becomes 1.0, the bytes 3F 80 00
                // 00.
                PutNumber(entry, std::bit_cast<std::uint32_t>(static_cast<float>(channel / 255.0)),
                          4);
            }
            PutNumber(entry, kNormalColor, 2);
            PutBlock(blocks, kColorEntry, entry);
        }
        PutBlock(blocks, kGroupEnd, {});
        // The 2 stands for the group's start and end blocks; a page of three swatches adds five.
        count += static_cast<std::uint32_t>(page.swatches.size()) + 2;
    }
    std::string out = "ASEF";
    PutNumber(out, 1, 2);
    PutNumber(out, 0, 2);
    PutNumber(out, count, 4);
    return out + blocks;
}

}  // namespace palette::exchange::detail
