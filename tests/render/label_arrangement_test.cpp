/*
 * Checks ArrangeLabel, which places a square symbol and an optional caption inside a label
 * rectangle given in millimetres. The table test checks the shared rules on wide, tall and small
 * labels: the symbol is square, centred across, kept inside kLabelPaddingMm, and as large as the
 * limiting side allows. The last test compares one wide label with and without a caption.
 */
#include "render/label_arrangement.h"

#include <gtest/gtest.h>

namespace plenquor {
namespace {

// Tolerance for comparing sums of millimetre positions, which rarely come out exactly equal in
// floating point.
constexpr double kNear = 1e-9;

struct TLabelCase {
    const char* what;
    TRectMm label;
    // Whether ArrangeLabel is asked to place a caption under the symbol.
    bool caption;
};

// The symbol is a square as large as the padding allows on the side that
// limits it, centred across; a caption lies under it, inside the padding.
TEST(LabelArrangement, PutsTheLargestSquareAndTheCaptionUnderItInsideThePadding) {
    const TLabelCase cases[] = {
        {"wide", {7.21, 15.15, 63.5, 38.1}, false},
        {"wide with a caption", {7.21, 15.15, 63.5, 38.1}, true},
        {"tall", {10, 20, 30, 80}, false},
        {"tall with a caption", {10, 20, 30, 80}, true},
        {"small with a caption", {0, 0, 12, 12}, true},
    };
    for (const TLabelCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TRectMm& label = c.label;
        const TLabelArrangement arranged = ArrangeLabel(label, c.caption);
        const TRectMm& symbol = arranged.symbol;
        EXPECT_DOUBLE_EQ(symbol.width, symbol.height);
        EXPECT_GT(symbol.width, 0);
        // The gap on the left must equal the gap on the right, so the symbol is centred across the
        // label.
        EXPECT_NEAR(symbol.left - label.left, label.left + label.width - (symbol.left + symbol.width), kNear);
        EXPECT_GE(symbol.left, label.left + kLabelPaddingMm - kNear);
        EXPECT_GE(symbol.top, label.top + kLabelPaddingMm - kNear);

        // The lowest edge of what was placed: the caption's bottom when there is one, otherwise
        // the symbol's bottom.
        const double bottom = c.caption ? arranged.caption.top + arranged.caption.height : symbol.top + symbol.height;
        EXPECT_LE(bottom, label.top + label.height - kLabelPaddingMm + kNear);
        // As large as fits: it meets the padding across, or the group meets it down.
        const bool fillsAcross = std::abs(symbol.width - (label.width - 2 * kLabelPaddingMm)) < kNear;
        const bool fillsDown = std::abs(bottom - (label.top + label.height - kLabelPaddingMm)) < kNear;
        EXPECT_TRUE(fillsAcross || fillsDown);

        if (c.caption) {
            EXPECT_GT(arranged.caption.top, symbol.top + symbol.height);
            EXPECT_GT(arranged.caption.height, arranged.fontSize);
            EXPECT_GT(arranged.fontSize, 0);
            EXPECT_NEAR(arranged.caption.left, label.left + kLabelPaddingMm, kNear);
            EXPECT_NEAR(arranged.caption.width, label.width - 2 * kLabelPaddingMm, kNear);
        } else {
            EXPECT_EQ(arranged.caption.height, 0);
        }
    }
}

// At 63.5 by 38.1 the height limits the symbol even without a caption, so the room the caption
// needs below has to come out of the symbol.
TEST(LabelArrangement, ACaptionShrinksTheSymbolOfAWideLabel) {
    const TRectMm label{0, 0, 63.5, 38.1};
    EXPECT_LT(ArrangeLabel(label, true).symbol.width, ArrangeLabel(label, false).symbol.width);
}

} // namespace
} // namespace plenquor
