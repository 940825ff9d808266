// Timings of the colour core's per-keystroke and per-repaint functions.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

#include "core/Color.h"

namespace {

constexpr std::size_t kInputs = 256;  // a power of two, cycled through with a mask

std::array<core::TColor, kInputs> RandomColors(std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::array<core::TColor, kInputs> colors{};
    for (core::TColor& c : colors)
        c = static_cast<core::TColor>(rng() & 0xFFFFFF);
    return colors;
}

// Typed texts as the HTML edit sees them: mostly complete codes, some with a slip.
std::array<std::string, kInputs> TypedTexts() {
    const std::array<core::TColor, kInputs> colors = RandomColors(1);
    std::array<std::string, kInputs> texts{};
    for (std::size_t i = 0; i < kInputs; ++i) {
        std::string text = core::ColorToHTML(colors[i]);
        switch (i % 8) {
            case 1:
                text.erase(0, 1);
                break;  // without '#'
            case 3:
                text[4] = 'G';
                break;  // a non-hex digit
            case 5:
                text.pop_back();
                break;  // one digit short
            case 7:
                text.insert(3, 1, '#');
                break;  // a second '#'
            default:
                break;
        }
        texts[i] = text;
    }
    return texts;
}

void BM_HTMLToColor(benchmark::State& state) {
    const auto texts = TypedTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(core::HTMLToColor(texts[i++ & (kInputs - 1)], 0x123456));
    }
}
BENCHMARK(BM_HTMLToColor);

void BM_IsValidHTMLText(benchmark::State& state) {
    const auto texts = TypedTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(core::IsValidHTMLText(texts[i++ & (kInputs - 1)]));
    }
}
BENCHMARK(BM_IsValidHTMLText);

// Random colours hardly ever have a name, so they walk the whole table; every fourth input
// is a named constant (a plain one or a system colour) to take the other path too.
void BM_ColorToString(benchmark::State& state) {
    auto colors = RandomColors(2);
    for (std::size_t i = 0; i < kInputs; i += 4) {
        colors[i] = i % 8 == 0 ? core::clSystemColor | static_cast<int>(i % 31) : 0xC0DCC0;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(core::ColorToString(colors[i++ & (kInputs - 1)]));
    }
}
BENCHMARK(BM_ColorToString);

void BM_MixColors(benchmark::State& state) {
    const auto first = RandomColors(3);
    const auto second = RandomColors(4);
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t k = i++ & (kInputs - 1);
        benchmark::DoNotOptimize(core::MixColors(first[k], second[k], static_cast<int>(k)));
    }
}
BENCHMARK(BM_MixColors);

void BM_AdjustBrightness(benchmark::State& state) {
    const auto colors = RandomColors(5);
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t k = i++ & (kInputs - 1);
        // The brightness bar's range, -100..100.
        const int percent = static_cast<int>(k % 201) - 100;
        benchmark::DoNotOptimize(core::AdjustBrightness(colors[k], percent));
    }
}
BENCHMARK(BM_AdjustBrightness);

void BM_Gradient(benchmark::State& state) {
    const auto left = RandomColors(6);
    const auto right = RandomColors(7);
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t k = i++ & (kInputs - 1);
        benchmark::DoNotOptimize(core::Gradient(left[k], right[k]));
    }
}
BENCHMARK(BM_Gradient);

}  // namespace
