// Fuzz target for CSS colour text: reading, then writing the colour in every notation, then
// reading that again. Properties: nothing throws or reads outside the text; a text that is
// not a colour has a reason and a position inside it; every written text reads back as the
// same colour, opaque and without gamut mapping.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/CssColor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace core::css;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ReadResult read = Read(text);
    if (!read.ok) {
        if (read.reason.empty() || read.position > size)
            std::abort();
        return 0;
    }
    if ((read.color & ~0xFFFFFF) != 0 || !(read.alpha >= 0 && read.alpha <= 1) ||
        !read.reason.empty())
        std::abort();
    for (Notation n : {Notation::kRgb, Notation::kHsl, Notation::kHwb, Notation::kOklch}) {
        const Text written = WriteText(read.color, n);
        const ReadResult again = Read(written.view());
        if (!again.ok || again.color != read.color || again.alpha != 1.0 || again.gamutMapped)
            std::abort();
    }
    return 0;
}
