// Prints the colours a palette exchange file reads as, for the tests that compare them with
// another program's reading: "name<TAB>#rrggbb" a colour, then "converted N"; or the error
// on standard error and status 1.
//
//   exchange_dump gpl|ase|css|tokens FILE
#include <cstdio>
#include <string>

#include "palette/Exchange.h"

int main(int argc, char** argv) {
    namespace exchange = palette::exchange;
    const auto format = argc == 3 ? exchange::FormatFromWord(argv[1]) : std::nullopt;
    if (!format) {
        std::fputs("usage: exchange_dump gpl|ase|css|tokens FILE\n", stderr);
        return 2;
    }
    const exchange::FileBytes file = exchange::ReadFile(argv[2]);
    const exchange::ReadResult read =
        file.ok ? exchange::Read(*format, file.bytes) : exchange::ReadResult{};
    if (!read.ok) {
        std::fprintf(stderr, "%s\n", file.ok ? read.error.c_str() : file.error.c_str());
        return 1;
    }
    for (const exchange::Swatch& swatch : read.swatches) {
        std::printf("%s\t#%02x%02x%02x\n", swatch.name.c_str(), core::GetRValue(swatch.color),
                    core::GetGValue(swatch.color), core::GetBValue(swatch.color));
    }
    std::printf("converted %zu\n", read.converted);
    return 0;
}
