/*
 * Checks how plenquor-batch reads its sheet options: the parsers for a grid, a length pair, an
 * origin, a page and a caption template each on their own, and ParseBatchCommandLine for --caption
 * and the sheet settings in TBatchOptions. Command-line cases go through ParseSheetCommand, which
 * adds the parts every run needs, so a case lists only the options under test.
 */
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

// Columns and rows run from 1; 1000 is accepted and 1001 refused. The x may be either case, but
// spaces or a sign get the text refused.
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
}

struct TPairCase {
    const char* text;
    double first, second;  // below 0: refused
};

// Custom geometry: mm unless a unit says otherwise; sizes above 0, an
// origin from 0; a page by name too.
TEST(BatchSheetOptions, LengthPairsOriginsAndPages) {
    // Worked conversions: 2.625 in is 2.625 x 25.4 = 66.675 mm, 1 cm is 10 mm and 72 pt is one
    // inch, or 25.4 mm. A single number, a missing side or an unknown unit is refused.
    const TPairCase sizes[] = {{"63.5x38.1", 63.5, 38.1}, {"2.625inx1in", 66.675, 25.4}, {"1cm X 72pt", 10, 25.4},
                               {"0x5", -1, -1},           {"5x", -1, -1},              {"5", -1, -1},
                               {"5x5furlongs", -1, -1},   {"-5x5", -1, -1}};
    for (const TPairCase& c : sizes) {
        SCOPED_TRACE(c.text);
        const std::optional<TLengthPair> pair = ParseLengthPairText(c.text);
        ASSERT_EQ(pair.has_value(), c.first >= 0);
        if (pair) {
            EXPECT_NEAR(pair->first, c.first, 1e-9);
            EXPECT_NEAR(pair->second, c.second, 1e-9);
        }
    }
    // An origin separates its lengths with a comma, so 0.5 in gives 12.7 mm, and the x form of a
    // size is refused.
    const std::optional<TLengthPair> origin = ParseOriginText("0,0.5in");
    ASSERT_TRUE(origin);
    EXPECT_NEAR(origin->second, 12.7, 1e-9);
    EXPECT_FALSE(ParseOriginText("5x5"));
    // A page is a known name, such as Letter at 8.5 in = 215.9 mm wide, or a size in mm; A5 is not
    // taken here.
    EXPECT_NEAR(ParsePageText("letter")->first, 215.9, 1e-9);
    EXPECT_NEAR(ParsePageText("100x148")->second, 148, 1e-9);
    EXPECT_FALSE(ParsePageText("A5"));
}

// A caption template: its lines apart at "\n" as typed or at a line feed,
// at most three, with a keyword.
TEST(BatchSheetOptions, CaptionTemplates) {
    // In the source, \\n is a backslash and an n, the break as typed on a command line; it splits
    // the template into two lines.
    const std::optional<TCaption> two = ParseCaptionText("<column:name>\\n<column:price> EUR");
    ASSERT_TRUE(two);
    EXPECT_EQ(two->source, TCaptionSource::kTemplate);
    EXPECT_EQ(two->lines, (std::vector<std::u16string>{u"<column:name>", u"<column:price> EUR"}));
    EXPECT_EQ(two->Lines(), 2);
    EXPECT_EQ(ParseCaptionText("<text>\n<number>\n#")->Lines(), 3);
    // Four lines are one too many, and a word that is no keyword is refused. TEXT is the keyword
    // in capitals and makes one line.
    EXPECT_FALSE(ParseCaptionText("<text>\\na\\nb\\nc"));
    EXPECT_FALSE(ParseCaptionText("title"));
    EXPECT_EQ(ParseCaptionText("TEXT")->Lines(), 1);
}

// --caption alone is the text; "name" and "text" in any letter case.
TEST(BatchSheetOptions, CaptionWithAndWithoutItsWord) {
    const auto source = [](std::vector<const char*> arguments) -> std::optional<TCaptionSource> {
        const std::optional<TCaption> caption = ParseSheetCommand(std::move(arguments)).caption;
        if (!caption) return std::nullopt;
        return caption->source;
    };
    EXPECT_EQ(source({"--sheet", "L7160"}), std::nullopt);
    EXPECT_EQ(source({"--sheet", "L7160", "--caption"}), TCaptionSource::kText);
    // An argument starting with a dash is taken as the next option, not as the caption's word, so
    // the caption stays text.
    EXPECT_EQ(source({"--sheet", "L7160", "--caption", "-q"}), TCaptionSource::kText);
    EXPECT_EQ(source({"--sheet", "L7160", "--caption", "Name"}), TCaptionSource::kName);
    EXPECT_EQ(source({"--sheet", "L7160", "--caption=text"}), TCaptionSource::kText);
}

// A sheet's looks are square, whatever the settings store.
TEST(BatchSheetOptions, ASheetDrawsSquareSymbols) {
    // For any sheet the symbol is kSheetSymbolPixels on each side, and --first is kept as typed.
    const TBatchOptions options = ParseSheetCommand({"--sheet", "a4", "--grid", "2x3", "--first", "4", "--outline"});
    EXPECT_EQ(options.sheet, "a4");
    EXPECT_EQ(options.size, (TPictureSize{kSheetSymbolPixels, kSheetSymbolPixels}));
    EXPECT_EQ(options.firstLabel, 4);
    EXPECT_TRUE(options.outline);
}

} // namespace
} // namespace plenquor
