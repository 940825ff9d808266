// Palette exchange files: GIMP palettes (.gpl), Adobe Swatch Exchange (.ase), CSS custom
// properties and design tokens (.tokens.json). Readers and writers of bytes, no Qt, no files.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Color.h"

namespace palette::exchange {

enum class Format { kGpl, kAse, kCss, kTokens };

// The format named by a file name's ending (".gpl", ".ase", ".css", ".tokens.json", ".json"),
// without regard to case; empty for any other name.
std::optional<Format> FormatFromFileName(std::string_view fileName);
// The format of a --format word ("gpl", "ase", "css", "tokens").
std::optional<Format> FormatFromWord(std::string_view word);

struct Swatch {
    core::TColor color = 0;  // plain RGB, 0x00BBGGRR
    std::string name;        // UTF-8, may be empty
};

// One palette page as the user sees it: its name and its colours in order.
struct Page {
    std::string name;
    std::vector<Swatch> swatches;
};

// Files larger than this are refused.
inline constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;

struct ReadResult {
    bool ok = false;
    std::vector<Swatch> swatches;  // in file order
    // How many entries were converted from another colour space (CMYK, LAB, Gray).
    std::size_t converted = 0;
    // Why the file could not be read (German, UTF-8), with the line or byte offset in it.
    std::string error;
};

ReadResult Read(Format format, std::string_view bytes);
std::string Write(Format format, const std::vector<Page>& pages);

}  // namespace palette::exchange
