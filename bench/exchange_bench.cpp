// Reading palette exchange files grows linearly with the file: each reader over files of
// 256 to 65536 colours as the program writes them, and the design-token reader over groups
// nested as deep as the file has colours (the type inheritance and the names walk up the
// groups).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "palette/Exchange.h"

namespace {

namespace exchange = palette::exchange;

std::string FileOf(exchange::Format format, std::int64_t colors) {
    exchange::Page page{"Seite", {}};
    for (std::int64_t i = 0; i < colors; ++i)
        page.swatches.push_back({static_cast<core::TColor>((i * 2654435761u) & 0xFFFFFF),
                                 "farbe-" + std::to_string(i)});
    return exchange::Write(format, {page});
}

void Read(benchmark::State& state, exchange::Format format, const std::string& file) {
    for (auto _ : state) {
        exchange::ReadResult read = exchange::Read(format, file);
        benchmark::DoNotOptimize(read);
        if (!read.ok)
            state.SkipWithError(read.error.c_str());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
    state.SetComplexityN(state.range(0));
}

void BM_ReadGpl(benchmark::State& state) {
    Read(state, exchange::Format::kGpl, FileOf(exchange::Format::kGpl, state.range(0)));
}
void BM_ReadAse(benchmark::State& state) {
    Read(state, exchange::Format::kAse, FileOf(exchange::Format::kAse, state.range(0)));
}
void BM_ReadCss(benchmark::State& state) {
    Read(state, exchange::Format::kCss, FileOf(exchange::Format::kCss, state.range(0)));
}
void BM_ReadTokens(benchmark::State& state) {
    Read(state, exchange::Format::kTokens, FileOf(exchange::Format::kTokens, state.range(0)));
}
// {"$type": "color", "g": {"t": {"$value": "#123456"}, "g": {"t": …}}}: n groups in groups.
void BM_ReadNestedTokens(benchmark::State& state) {
    std::string file = "{\"$type\": \"color\"";
    for (std::int64_t i = 0; i < state.range(0); ++i)
        file += ", \"g\": {\"t\": {\"$value\": \"#123456\"}";
    file += std::string(static_cast<std::size_t>(state.range(0)), '}') + "}";
    Read(state, exchange::Format::kTokens, file);
}

#define EXCHANGE_BENCH(name) \
    BENCHMARK(name)->RangeMultiplier(16)->Range(256, 65536)->Complexity(benchmark::oN)
EXCHANGE_BENCH(BM_ReadGpl);
EXCHANGE_BENCH(BM_ReadAse);
EXCHANGE_BENCH(BM_ReadCss);
EXCHANGE_BENCH(BM_ReadTokens);
EXCHANGE_BENCH(BM_ReadNestedTokens);

}  // namespace
