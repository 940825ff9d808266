// Fuzz target of the settings-file text: any bytes, UTF-16 ones with a byte order mark
// among them, are read without a fault; whatever colours are written into them read back
// exactly, a second write changes nothing, a write keeps the encoding and every byte of a
// text without a palette section, and text that is no settings file gives a fresh one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "palette/Palette.h"

namespace {

// The most a write can add: every key line anew with the longest value and the widest
// line end, plus a new section header set off by a blank line.
constexpr std::size_t kMaxGrowth = palette::kColorCount * 22 + 13;

// Colours to write, derived from the input so that every value range is tried.
palette::Colors ColorsFrom(std::string_view data) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : data)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    palette::Colors colors{};
    for (core::TColor& color : colors) {
        hash = hash * 1664525u + 1013904223u;
        color = static_cast<core::TColor>(hash);
    }
    return colors;
}

void Require(bool condition) {
    if (!condition)
        std::abort();
}

bool IsUtf16(std::string_view text) {
    return text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF");
}

void CheckWrite(std::string_view text, const palette::Colors& colors) {
    const std::string saved = palette::UpdateText(text, colors);
    Require(palette::ParseColors(saved) == colors);
    Require(palette::UpdateText(saved, colors) == saved);
    if (palette::CheckText(text) != palette::TextFault::kNone) {
        Require(saved == palette::UpdateText("", colors));
        return;
    }
    Require(palette::CheckText(saved) == palette::TextFault::kNone);
    Require(IsUtf16(saved) == IsUtf16(text));
    if (IsUtf16(text))
        Require(saved.substr(0, 2) == text.substr(0, 2));
    Require(saved.size() <= text.size() + (IsUtf16(text) ? 2 : 1) * kMaxGrowth);
    // No palette section yet: the old text stays as it is, the section comes after it.
    if (!palette::IsPaletteText(text))
        Require(std::string_view(saved).starts_with(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const palette::Colors read = palette::ParseColors(text);
    CheckWrite(text, read);
    CheckWrite(text, ColorsFrom(text));
    return 0;
}
