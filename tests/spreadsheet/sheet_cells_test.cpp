/*
 * Checks that ParseCellPlace reads A1-style references into 1-based rows and columns and that
 * CellName writes them back. It also checks that TMergedCells copies each merged range's top-left
 * value into every cell of the range.
 */
#include "spreadsheet/sheet_cells.h"

#include <gtest/gtest.h>

namespace plenquor {
namespace {

TEST(SheetCells, ReadsAndNamesCellPlaces) {
    struct Case {
        const char* reference;
        std::size_t row;
        std::size_t column;
    };
    // A reference of letters only reads with row 0. XFD1048576 is the largest place, so XFE1 and
    // A1048577 are refused.
    const Case cases[] = {{"A1", 1, 1}, {"Z9", 9, 26}, {"AA10", 10, 27}, {"XFD1048576", 1048576, 16384}, {"C", 0, 3}};
    for (const Case& test : cases) {
        const auto place = ParseCellPlace(test.reference);
        ASSERT_TRUE(place) << test.reference;
        EXPECT_EQ(place->row, test.row) << test.reference;
        EXPECT_EQ(place->column, test.column) << test.reference;
        EXPECT_EQ(CellName(*place), test.reference);
    }
    for (const char* wrong : {"", "1", "a1", "A1B", "XFE1", "A1048577", "A-1"}) EXPECT_FALSE(ParseCellPlace(wrong)) << wrong;
}

TEST(SheetCells, EveryCellOfAMergedRangeReadsAsItsTopLeftCell) {
    TMergedCells merges;
    merges.Add(*ParseCellRange("B2:C3"));
    merges.Add(*ParseCellRange("A5:A6"));  // its top-left cell is empty: nothing to give
    std::vector<std::vector<std::u16string>> rows = {{u"x"}, {u"a", u"Fruit"}, {u"b"}, {u"c"}, {}, {u"", u"d"}};
    // Apply takes the 1-based row number and widens a row to reach the merged columns. Rows go top
    // to bottom, so the top-left value is known before the rows under it arrive.
    for (std::size_t row = 0; row < rows.size(); ++row) merges.Apply(row + 1, rows[row]);
    EXPECT_EQ(rows[0], (std::vector<std::u16string>{u"x"}));
    EXPECT_EQ(rows[1], (std::vector<std::u16string>{u"a", u"Fruit", u"Fruit"}));
    EXPECT_EQ(rows[2], (std::vector<std::u16string>{u"b", u"Fruit", u"Fruit"}));
    EXPECT_EQ(rows[3], (std::vector<std::u16string>{u"c"}));
    EXPECT_EQ(rows[5], (std::vector<std::u16string>{u"", u"d"}));
}

} // namespace
} // namespace plenquor
