#include "labels/label_products.h"

#include <gtest/gtest.h>

#include <string>

namespace plenquor {
namespace {

// Every built-in product's labels lie on its page and do not overlap.
TEST(LabelProducts, LabelsLieOnTheirPageApart) {
    for (const TLabelProduct& product : BuiltInLabelProducts()) {
        SCOPED_TRACE(product.Name());
        const TLabelLayout& layout = product.layout;
        ASSERT_EQ(layout.grids.size(), 1u);
        EXPECT_GE(layout.grids[0].pitchX, layout.labelWidth);
        EXPECT_GE(layout.grids[0].pitchY, layout.labelHeight);
        EXPECT_TRUE(layout.FitsPage());
        EXPECT_TRUE(layout.LabelsApart());
    }
    EXPECT_DOUBLE_EQ(FindPaper("letter")->width, 215.9);
    EXPECT_DOUBLE_EQ(FindPaper("a4")->height, 297.0);
    EXPECT_EQ(FindPaper("L7160"), nullptr);
}

// Two staggered grids are filled as one page is read: row by row, left to
// right, whichever grid a label comes from.
TEST(LabelLayout, StaggeredGridsAreFilledInReadingOrder) {
    TLabelLayout layout;
    layout.pageWidth = 100;
    layout.pageHeight = 100;
    layout.labelWidth = 20;
    layout.labelHeight = 20;
    layout.shape = TLabelShape::kRound;
    layout.grids = {{2, 2, 10, 10, 40, 40}, {2, 2, 30, 12, 40, 40}};
    const std::vector<TRectMm> labels = layout.Labels();
    ASSERT_EQ(labels.size(), 8u);
    const double lefts[] = {10, 30, 50, 70, 10, 30, 50, 70};
    for (std::size_t i = 0; i < labels.size(); ++i) EXPECT_DOUBLE_EQ(labels[i].left, lefts[i]) << i;
    EXPECT_TRUE(layout.FitsPage());
    EXPECT_TRUE(layout.LabelsApart());
    layout.grids[1].left = 25;
    EXPECT_FALSE(layout.LabelsApart());
    layout.grids[1].left = 75;
    EXPECT_FALSE(layout.FitsPage());
}

// A paper divided inside its margins: labels side by side without gaps, the
// last one ending at the far margin.
TEST(LabelLayout, AnEvenGridFillsThePageInsideTheMargins) {
    const TLabelLayout layout = EvenGridLayout(210, 297, 3, 8, 10);
    EXPECT_EQ(layout.LabelsPerSheet(), 24);
    const std::vector<TRectMm> labels = layout.Labels();
    ASSERT_EQ(labels.size(), 24u);
    const TRectMm first = labels[0];
    const TRectMm second = labels[1];
    const TRectMm fourth = labels[3];
    const TRectMm last = labels[23];
    EXPECT_DOUBLE_EQ(first.left, 10);
    EXPECT_DOUBLE_EQ(first.top, 10);
    EXPECT_DOUBLE_EQ(second.left, first.left + first.width);
    EXPECT_DOUBLE_EQ(second.top, first.top);
    EXPECT_DOUBLE_EQ(fourth.left, first.left);
    EXPECT_DOUBLE_EQ(fourth.top, first.top + first.height);
    EXPECT_DOUBLE_EQ(last.left + last.width, 200);
    EXPECT_DOUBLE_EQ(last.top + last.height, 287);
    EXPECT_TRUE(layout.FitsPage());
    EXPECT_FALSE(EvenGridLayout(210, 297, 3, 8, 150).FitsPage());
}

} // namespace
} // namespace plenquor
