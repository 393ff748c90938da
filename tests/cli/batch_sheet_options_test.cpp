#include "cli/batch_options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace plenquor {
namespace {

TBatchOptions ParseSheetCommand(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "plenquor-batch");
    arguments.insert(arguments.end(), {"-o", "labels.pdf", "items.txt"});
    std::ostringstream out, err;
    const auto parsed = ParseBatchCommandLine(static_cast<int>(arguments.size()), arguments.data(), out, err);
    if (!std::holds_alternative<TBatchOptions>(parsed)) ADD_FAILURE() << err.str();
    return std::holds_alternative<TBatchOptions>(parsed) ? std::get<TBatchOptions>(parsed) : TBatchOptions{};
}

TEST(BatchSheetOptions, GridsAndSheetNames) {
    const struct {
        const char* text;
        int columns, rows;  // 0: refused
    } grids[] = {{"3x8", 3, 8}, {"1X1", 1, 1}, {"1000x2", 1000, 2}, {"1001x2", 0, 0}, {"0x3", 0, 0}, {"3x", 0, 0},
                 {"3 x 8", 0, 0}, {"-3x8", 0, 0}};
    for (const auto& c : grids) {
        SCOPED_TRACE(c.text);
        const std::optional<TLabelGrid> grid = ParseGridText(c.text);
        ASSERT_EQ(grid.has_value(), c.columns > 0);
        if (grid) {
            EXPECT_EQ(std::pair(grid->columns, grid->rows), std::pair(c.columns, c.rows));
        }
    }
    EXPECT_EQ(ParseSheetName("a4"), "A4");
    EXPECT_EQ(ParseSheetName("LETTER"), "Letter");
    EXPECT_EQ(ParseSheetName("avery-l7160"), "L7160");
    EXPECT_EQ(ParseSheetName("A5"), std::nullopt);
}

// --caption alone is the text; "name" and "text" in any letter case.
TEST(BatchSheetOptions, CaptionWithAndWithoutItsWord) {
    EXPECT_EQ(ParseSheetCommand({"--sheet", "L7160"}).caption, std::nullopt);
    EXPECT_EQ(ParseSheetCommand({"--sheet", "L7160", "--caption"}).caption, TCaptionSource::kText);
    EXPECT_EQ(ParseSheetCommand({"--sheet", "L7160", "--caption", "-q"}).caption, TCaptionSource::kText);
    EXPECT_EQ(ParseSheetCommand({"--sheet", "L7160", "--caption", "Name"}).caption, TCaptionSource::kName);
    EXPECT_EQ(ParseSheetCommand({"--sheet", "L7160", "--caption=text"}).caption, TCaptionSource::kText);
}

// A sheet's looks are square, whatever the settings store.
TEST(BatchSheetOptions, ASheetDrawsSquareSymbols) {
    const TBatchOptions options = ParseSheetCommand({"--sheet", "a4", "--grid", "2x3", "--first", "4", "--outline"});
    EXPECT_EQ(options.sheet, "A4");
    EXPECT_EQ(options.size, (TPictureSize{kSheetSymbolPixels, kSheetSymbolPixels}));
    EXPECT_EQ(options.firstLabel, 4);
    EXPECT_TRUE(options.outline);
}

} // namespace
} // namespace plenquor
