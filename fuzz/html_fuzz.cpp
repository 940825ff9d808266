// Fuzz target for typed HTML text: the validity test, then the parser, as the window runs them.
// Properties: nothing throws; a valid text whose only '#' (if any) leads gives exactly the
// colour its six digits spell; a valid text with a '#' further on gives the fallback; every
// other text gives the fallback or black.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/Color.h"

namespace {

int HexValue(char ch) {
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    return -1;
}

// The colour spelt by "#RRGGBB" or "RRGGBB", or -1 for any other text.
core::TColor Spelt(std::string_view text) {
    if (!text.empty() && text.front() == '#')
        text.remove_prefix(1);
    if (text.size() != 6)
        return -1;
    int digits[6];
    for (int i = 0; i < 6; ++i) {
        digits[i] = HexValue(text[i]);
        if (digits[i] < 0)
            return -1;
    }
    return core::RGB(static_cast<std::uint8_t>(digits[0] * 16 + digits[1]),
                     static_cast<std::uint8_t>(digits[2] * 16 + digits[3]),
                     static_cast<std::uint8_t>(digits[4] * 16 + digits[5]));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    // The first four bytes choose the fallback colour, the rest is the typed text.
    const auto fallback = static_cast<core::TColor>(data[0] | data[1] << 8 | data[2] << 16 |
                                                    static_cast<std::uint32_t>(data[3]) << 24);
    const std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);

    const bool valid = core::IsValidHTMLText(text);
    const core::TColor result = core::HTMLToColor(text, fallback);
    const core::TColor spelt = Spelt(text);
    if (spelt >= 0) {
        if (!valid || result != spelt)
            std::abort();
    } else if (valid ? result != fallback : result != fallback && result != 0) {
        std::abort();
    }
    return 0;
}
