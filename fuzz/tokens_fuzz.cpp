// Fuzz target of the reader of design-token files: see fuzz/exchange_fuzz.h.
#include "fuzz/exchange_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::CheckReader(palette::exchange::Format::kTokens, data, size);
    return 0;
}
