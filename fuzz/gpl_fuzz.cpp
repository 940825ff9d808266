// Fuzz target of the reader of GIMP palettes: see fuzz/exchange_fuzz.h.
#include "fuzz/exchange_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::CheckReader(palette::exchange::Format::kGpl, data, size);
    return 0;
}
