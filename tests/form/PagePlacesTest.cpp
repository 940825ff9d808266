// The places of the palette pages (palette/Pages.h) are where the control table puts the
// swatches: place 0..5 the top row left to right, 6..11 the bottom row, on each page.
#include <gtest/gtest.h>

#include <string>

#include "form/Layout.h"
#include "palette/Pages.h"

namespace {

TEST(PagePlacesTest, PlacesFollowTheRowsOfTheControlTable) {
    const auto rows = form::MainWindowLayout();
    for (int page = 0; page < palette::kPageCount; ++page) {
        for (int place = 0; place < palette::kPageSize; ++place) {
            const std::string name = "CFarbe" + std::to_string(palette::SwatchAt(page, place) + 1);
            const form::ControlRow* row = form::FindRow(rows, name);
            ASSERT_NE(row, nullptr) << name;
            EXPECT_EQ(row->parent, "Pal" + std::to_string(page + 1)) << name;
            const bool bottom = place >= palette::kColumnCount;
            const int column = place % palette::kColumnCount;
            // Both rows share the columns, the bottom row lies below the top row.
            const std::string first =
                "CFarbe" + std::to_string(palette::SwatchAt(page, column) + 1);
            const std::string left =
                "CFarbe" + std::to_string(palette::SwatchAt(page, bottom ? 6 : 0) + 1);
            EXPECT_EQ(row->geometry.left, form::FindRow(rows, first)->geometry.left) << name;
            EXPECT_EQ(row->geometry.top, form::FindRow(rows, left)->geometry.top) << name;
            if (column > 0) {
                const std::string before =
                    "CFarbe" + std::to_string(palette::SwatchAt(page, place - 1) + 1);
                EXPECT_GT(row->geometry.left, form::FindRow(rows, before)->geometry.left) << name;
            }
            if (bottom) {
                EXPECT_GT(row->geometry.top, form::FindRow(rows, first)->geometry.top) << name;
            }
        }
    }
}

}  // namespace
