#include "labels/label_arrangement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace plenquor {
namespace {

constexpr double kNear = 1e-9;

struct TLabelCase {
    const char* what;
    TRectMm label;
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
        const TLabelArrangement arranged = ArrangeLabel(LabelPrintArea(label, TLabelLayout{}), c.caption ? 1 : 0);
        const TRectMm& symbol = arranged.symbol;
        EXPECT_DOUBLE_EQ(symbol.width, symbol.height);
        EXPECT_GT(symbol.width, 0);
        EXPECT_NEAR(symbol.left - label.left, label.left + label.width - (symbol.left + symbol.width), kNear);
        EXPECT_GE(symbol.left, label.left + kLabelPaddingMm - kNear);
        EXPECT_GE(symbol.top, label.top + kLabelPaddingMm - kNear);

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

TEST(LabelArrangement, EveryCaptionLineShrinksTheSymbolOfAWideLabel) {
    const TRectMm area{0, 0, 63.5, 38.1};
    for (int lines = 1; lines <= kMaxCaptionLines; ++lines) {
        const TLabelArrangement more = ArrangeLabel(area, lines);
        EXPECT_LT(more.symbol.width, ArrangeLabel(area, lines - 1).symbol.width) << lines;
        EXPECT_LE(more.caption.top + more.caption.height, area.top + area.height + kNear) << lines;
    }
}

struct TShapeCase {
    const char* what;
    TLabelShape shape;
    double width, height, markupMargin;
};

// On a round or elliptical label the symbol is the largest square inside the
// outline narrowed by the margin: its corners lie on that curve.
TEST(LabelArrangement, PutsTheSymbolInsideARoundOrEllipticalLabel) {
    const TShapeCase cases[] = {
        {"round of 40 mm", TLabelShape::kRound, 40, 40, 0},
        {"round with a wide margin", TLabelShape::kRound, 50, 50, 4},
        {"ellipse", TLabelShape::kEllipse, 60, 30, 1},
    };
    for (const TShapeCase& c : cases) {
        SCOPED_TRACE(c.what);
        TLabelLayout layout;
        layout.shape = c.shape;
        layout.labelWidth = c.width;
        layout.labelHeight = c.height;
        layout.markupMargin = c.markupMargin;
        const TRectMm label{10, 20, c.width, c.height};
        const TRectMm symbol = ArrangeLabel(LabelPrintArea(label, layout), 0).symbol;
        const double inset = std::max(kLabelPaddingMm, c.markupMargin);
        const double a = c.width / 2 - inset, b = c.height / 2 - inset;
        const double centreX = label.left + c.width / 2, centreY = label.top + c.height / 2;
        EXPECT_DOUBLE_EQ(symbol.width, symbol.height);
        EXPECT_NEAR(symbol.left + symbol.width / 2, centreX, kNear);
        EXPECT_NEAR(symbol.top + symbol.height / 2, centreY, kNear);
        // The corner (x, y) from the centre lies on x²/a² + y²/b² = 1.
        const double x = symbol.width / 2, y = symbol.height / 2;
        EXPECT_NEAR(x * x / (a * a) + y * y / (b * b), 1.0, 1e-9);
    }
}

} // namespace
} // namespace plenquor
