// Where the 48 swatches sit on the four palette pages. Each page shows two rows of six; the
// user reads a page's places from the top row left to right, then the bottom row. The swatch
// numbers follow another order: page 1 alternates top and bottom by column, the other pages
// fill their first column, then the rest of the top row, then the rest of the bottom row.
#pragma once

#include <string>

#include "palette/Palette.h"

namespace palette {

inline constexpr int kPageCount = 4;
inline constexpr int kColumnCount = 6;
inline constexpr int kPageSize = 2 * kColumnCount;
static_assert(kPageCount * kPageSize == kColorCount);

// The index (0..47, of swatch CFarbe<index + 1>) of the swatch at place 0..11 of page 0..3.
constexpr int SwatchAt(int page, int place) {
    const bool bottom = place >= kColumnCount;
    const int column = bottom ? place - kColumnCount : place;
    int i = 2 * column + (bottom ? 1 : 0);
    if (page > 0 && column > 0)
        i = bottom ? place : place + 1;
    return page * kPageSize + i;
}

struct Place {
    int page = 0;
    int place = 0;  // 0..11: the top row left to right, then the bottom row
    bool operator==(const Place&) const = default;
};

// Where swatch index 0..47 sits.
constexpr Place PlaceOf(int swatch) {
    const int page = swatch / kPageSize;
    for (int place = 0; place < kPageSize; ++place) {
        if (SwatchAt(page, place) == swatch)
            return {page, place};
    }
    return {};
}

// "Palette 1" .. "Palette 4", as the page tabs say.
std::string PageName(int page);

}  // namespace palette
