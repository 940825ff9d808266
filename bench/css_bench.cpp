// Timings of the CSS colour reader for each notation and of the writer for each CSS notation.
// The inputs are those of bench/css_culori.mjs, which times the same work in JavaScript.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/CssColor.h"

namespace {

constexpr std::size_t kInputs = 256;  // a power of two, cycled through with a mask

// The i-th input colour, 0xRRGGBB: a multiplicative hash, the same in the script.
std::uint32_t InputColor(std::uint32_t i) {
    return (i * 2654435761u) >> 8;
}

std::string Format(const char* format, double a, double b, double c) {
    char text[96];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

// The texts of one notation; `kind` names it as the script does.
std::array<std::string, kInputs> Texts(const std::string& kind) {
    std::array<std::string, kInputs> texts;
    for (std::uint32_t i = 0; i < kInputs; ++i) {
        const std::uint32_t c = InputColor(i);
        const double r = c >> 16, g = (c >> 8) & 0xFF, b = c & 0xFF;
        const double h = i * 37 % 360, s = i * 13 % 101, l = i * 7 % 101;
        std::string& t = texts[i];
        if (kind == "hex") {
            char hex[8];
            std::snprintf(hex, sizeof hex, "#%06x", c);
            t = hex;
        } else if (kind == "rgb") {
            t = Format("rgb(%.0f %.0f %.0f)", r, g, b);
        } else if (kind == "rgb-legacy") {
            t = Format("rgba(%.0f, %.0f, %.0f, 0.5)", r, g, b);
        } else if (kind == "hsl") {
            t = Format("hsl(%.0f %.0f%% %.0f%%)", h, s, l);
        } else if (kind == "hwb") {
            t = Format("hwb(%.0f %.0f%% %.0f%%)", h, s / 2, l / 2);
        } else if (kind == "lab") {
            t = Format("lab(%.2f %.2f %.2f)", l, s - 50, h / 4 - 45);
        } else if (kind == "lch") {
            t = Format("lch(%.2f %.2f %.2f)", l, s / 2, h);
        } else if (kind == "oklab") {
            t = Format("oklab(%.3f %.3f %.3f)", l / 100, (s - 50) / 500, (h - 180) / 900);
        } else if (kind == "oklch") {
            // Chroma 0.2..0.39: mostly outside sRGB, so mapped into it.
            t = Format("oklch(%.2f %.2f %.0f)", 0.3 + (i % 50) / 100.0, 0.2 + (i % 20) / 100.0, h);
        } else if (kind == "display-p3") {
            t = Format("color(display-p3 %.3f %.3f %.3f)", r / 255, g / 255, b / 255);
        }
    }
    return texts;
}

void BM_CssRead(benchmark::State& state, const std::string& kind) {
    const auto texts = Texts(kind);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(core::css::Read(texts[i++ & (kInputs - 1)]).color);
    }
}

void BM_CssWrite(benchmark::State& state, core::css::Notation notation) {
    std::array<core::TColor, kInputs> colors{};
    for (std::uint32_t i = 0; i < kInputs; ++i) {
        const std::uint32_t c = InputColor(i);
        colors[i] = core::RGB(static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                              static_cast<std::uint8_t>(c));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(core::css::WriteText(colors[i++ & (kInputs - 1)], notation));
    }
}

const int kRegistered = [] {
    for (const char* kind :
         {"hex", "rgb", "rgb-legacy", "hsl", "hwb", "lab", "lch", "oklab", "oklch", "display-p3"})
        benchmark::RegisterBenchmark((std::string("BM_CssRead/") + kind).c_str(), BM_CssRead,
                                     std::string(kind));
    const std::pair<const char*, core::css::Notation> notations[] = {
        {"rgb", core::css::Notation::kRgb},
        {"hsl", core::css::Notation::kHsl},
        {"hwb", core::css::Notation::kHwb},
        {"oklch", core::css::Notation::kOklch}};
    for (const auto& [name, notation] : notations)
        benchmark::RegisterBenchmark((std::string("BM_CssWrite/") + name).c_str(), BM_CssWrite,
                                     notation);
    return 0;
}();

}  // namespace
