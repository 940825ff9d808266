// Fuzz target of the reader of style sheets with custom properties: see fuzz/exchange_fuzz.h.
#include "fuzz/exchange_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::CheckReader(palette::exchange::Format::kCss, data, size);
    return 0;
}
