// For the comparison with a JavaScript colour library: reads CSS colour texts, one a line, and
// prints for each "#RRGGBB alpha mapped" and the four written notations, tab-separated, or
// "error" and the reason.
#include <cstdio>
#include <iostream>
#include <string>

#include "core/CssColor.h"

int main() {
    using namespace core::css;
    std::string line;
    while (std::getline(std::cin, line)) {
        const ReadResult r = Read(line);
        if (!r.ok) {
            std::printf("error\t%s\n", r.reason.c_str());
            continue;
        }
        std::printf("%s\t%.6g\t%d", core::ColorToHTML(r.color).c_str(), r.alpha, r.gamutMapped);
        for (Notation n : {Notation::kRgb, Notation::kHsl, Notation::kHwb, Notation::kOklch})
            std::printf("\t%s", Write(r.color, n).c_str());
        std::printf("\n");
    }
}
