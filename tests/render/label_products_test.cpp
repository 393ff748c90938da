/*
 * Checks the table of label products and paper sizes, and the grid geometry of TLabelLayout.
 * Product layouts must fit their page, and names must resolve in any letter case. An evenly
 * divided page must place its labels edge to edge inside its margins.
 */
#include "render/label_products.h"

#include <gtest/gtest.h>

#include <string>

namespace plenquor {
namespace {

// Every product's last column and row end on its page, and its labels do
// not overlap.
TEST(LabelProducts, LabelsLieOnTheirPageApart) {
    for (const TLabelProduct& product : LabelProducts()) {
        SCOPED_TRACE(product.name);
        const TLabelLayout& layout = product.layout;
        // The last column starts (columns - 1) pitches from the left edge, and one label width
        // past that must still be on the page.
        EXPECT_LE(layout.left + (layout.columns - 1) * layout.pitchX + layout.labelWidth, layout.pageWidth);
        EXPECT_LE(layout.top + (layout.rows - 1) * layout.pitchY + layout.labelHeight, layout.pageHeight);
        // A pitch at least as large as the label keeps neighbouring labels from overlapping.
        EXPECT_GE(layout.pitchX, layout.labelWidth);
        EXPECT_GE(layout.pitchY, layout.labelHeight);
        EXPECT_TRUE(layout.FitsPage());
    }
}

struct TNameCase {
    const char* name;
    const char* product;  // null: not a product
};

TEST(LabelProducts, AreFoundByNameInAnyLetterCase) {
    const TNameCase cases[] = {
        {"L7160", "L7160"}, {"l7160", "L7160"}, {"avery-l7163", "L7163"}, {"Avery-L7159", "L7159"},
        {"5160", "5160"},   {"AVERY-5163", "5163"}, {"avery-", nullptr}, {"L716", nullptr},
        {"A4", nullptr},    {"", nullptr},
    };
    for (const TNameCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TLabelProduct* product = FindLabelProduct(c.name);
        if (c.product) {
            ASSERT_NE(product, nullptr);
            EXPECT_EQ(std::string(product->name), c.product);
        } else {
            EXPECT_EQ(product, nullptr);
        }
    }
    // Papers are looked up in a table of their own, so a product name finds no paper.
    EXPECT_DOUBLE_EQ(FindPaper("letter")->width, 215.9);
    EXPECT_DOUBLE_EQ(FindPaper("a4")->height, 297.0);
    EXPECT_EQ(FindPaper("L7160"), nullptr);
}

// A paper divided inside its margins: labels side by side without gaps, the
// last one ending at the far margin.
TEST(LabelLayout, AnEvenGridFillsThePageInsideTheMargins) {
    // A 210 by 297 page in 3 columns and 8 rows with a margin of 10 on every side, as the checks
    // on the first and last labels show. Each label is therefore 190 / 3 wide and 277 / 8 = 34.625
    // high.
    const TLabelLayout layout = EvenGridLayout(210, 297, 3, 8, 10);
    EXPECT_EQ(layout.LabelsPerSheet(), 24);
    const TRectMm first = layout.Label(0);
    const TRectMm second = layout.Label(1);
    // Labels are numbered row by row, so with 3 columns index 3 opens the second row.
    const TRectMm fourth = layout.Label(3);
    const TRectMm last = layout.Label(23);
    EXPECT_DOUBLE_EQ(first.left, 10);
    EXPECT_DOUBLE_EQ(first.top, 10);
    EXPECT_DOUBLE_EQ(second.left, first.left + first.width);
    EXPECT_DOUBLE_EQ(second.top, first.top);
    EXPECT_DOUBLE_EQ(fourth.left, first.left);
    EXPECT_DOUBLE_EQ(fourth.top, first.top + first.height);
    EXPECT_DOUBLE_EQ(last.left + last.width, 200);
    EXPECT_DOUBLE_EQ(last.top + last.height, 287);
    EXPECT_TRUE(layout.FitsPage());
    // Margins of 150 on a page 210 wide leave no room across.
    EXPECT_FALSE(EvenGridLayout(210, 297, 3, 8, 150).FitsPage());
}

} // namespace
} // namespace plenquor
