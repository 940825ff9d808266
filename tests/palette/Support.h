// Shared helpers of the palette tests: a temporary folder, whole-file reads and writes and
// palettes to save, on every platform; on POSIX systems also tests/palette/SupportPosix.h
// (processes, users and mounts).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "palette/Palette.h"

namespace palette::test {

namespace fs = std::filesystem;

#ifdef _WIN32
inline constexpr bool kWindows = true;
#else
inline constexpr bool kWindows = false;
#endif

// A fresh folder under the temporary directory, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::random_device random;
        for (int attempt = 0;; ++attempt) {
            path_ = fs::temp_directory_path() / ("tintalo-palette-" + std::to_string(random()));
            if (fs::create_directory(path_))
                break;
            if (attempt == 100)
                throw std::runtime_error("no new temporary folder");
        }
        fs::permissions(path_, fs::perms::owner_all);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        std::error_code ec;
        // Restore permissions a test took away so that everything can be removed (on Windows
        // a read-only file cannot be deleted either).
        for (auto it = fs::recursive_directory_iterator(path_, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_directory(ec) || kWindows)
                fs::permissions(it->path(), fs::perms::owner_all, ec);
        }
        fs::permissions(path_, fs::perms::owner_all, ec);
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    fs::path operator/(std::string_view name) const { return path_ / name; }

private:
    fs::path path_;
};

// A path as UTF-8, as messages name it.
inline std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

inline std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const fs::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// The names in a folder.
inline std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.insert(Utf8(entry.path().filename()));
    return names;
}

// The message of a save to file that failed for reason.
inline std::string Message(const fs::path& file, std::string_view reason) {
    return "Die Farbpaletten konnten nicht in „" + Utf8(file) +
           "“ gespeichert werden: " + std::string(reason);
}

// Every swatch different: CFarbe<N> holds N * 1000, CFarbe7 a system colour.
inline Colors NumberedPalette() {
    Colors colors{};
    for (int i = 0; i < kColorCount; ++i)
        colors[i] = (i + 1) * 1000;
    colors[6] = static_cast<core::TColor>(0xFF000005u);
    return colors;
}

// A second palette with other values in every swatch, among them both 32-bit extremes.
inline Colors OtherPalette() {
    Colors colors{};
    for (int i = 0; i < kColorCount; ++i)
        colors[i] = 0x00FFFFFF - i * 0x010203;
    colors[0] = INT32_MIN;
    colors[47] = INT32_MAX;
    return colors;
}

}  // namespace palette::test

namespace palette {
namespace {

// Table rows print as their name, in failure messages and in CTest's list of tests.
template <class Row>
requires requires(const Row& row) {
    std::string_view(row.name);
}
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

}  // namespace
}  // namespace palette

#ifndef _WIN32
#include "tests/palette/SupportPosix.h"
#endif
