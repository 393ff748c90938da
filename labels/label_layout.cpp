/*
 * Expands a layout's grids into label rectangles and checks them. Labels lays out each grid row by
 * row, and FitsPage and LabelsApart both test that list. The file also formats lengths and builds
 * an even grid for plain paper.
 */
#include "labels/label_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace plenquor {
int TLabelLayout::LabelsPerSheet() const {
    int labels = 0;
    // The total is the sum over all grids of columns times rows.
    for (const TLabelGridPlacement& grid : grids) labels += grid.columns * grid.rows;
    return labels;
}

std::vector<TRectMm> TLabelLayout::Labels() const {
    std::vector<TRectMm> labels;
    labels.reserve(static_cast<std::size_t>(LabelsPerSheet()));
    for (const TLabelGridPlacement& grid : grids) {
        for (int row = 0; row < grid.rows; ++row) {
            for (int column = 0; column < grid.columns; ++column) {
                labels.push_back({grid.left + column * grid.pitchX, grid.top + row * grid.pitchY, labelWidth,
                                  labelHeight});
            }
        }
    }
    // A single grid already comes out in reading order from the loops above. With several grids,
    // e.g. labels 30 mm high, tops 12 and 15 mm fall within 10 mm of each other and so are ordered
    // by left edge.
    if (grids.size() > 1) {
        // Labels whose tops differ by less than a third of a label are read
        // as one row: staggered grids sit a little apart.
        const double sameRow = labelHeight / 3;
        std::stable_sort(labels.begin(), labels.end(), [sameRow](const TRectMm& a, const TRectMm& b) {
            if (std::abs(a.top - b.top) >= sameRow) return a.top < b.top;
            return a.left < b.left;
        });
    }
    return labels;
}

bool TLabelLayout::FitsPage(double slack) const {
    // A layout with no grid or with a non-positive label size fails.
    if (grids.empty() || labelWidth <= 0 || labelHeight <= 0) return false;
    for (const TLabelGridPlacement& grid : grids) {
        if (grid.columns < 1 || grid.rows < 1 || grid.pitchX < 0 || grid.pitchY < 0) return false;
    }
    for (const TRectMm& label : Labels()) {
        if (label.left < -slack || label.top < -slack ||
            label.left + label.width > pageWidth + slack ||
            label.top + label.height > pageHeight + slack) {
            return false;
        }
    }
    return true;
}

bool TLabelLayout::LabelsApart(double slack) const {
    std::vector<TRectMm> labels = Labels();
    // Sorted by left edge, so once `b` starts at or beyond `a`'s right edge minus the slack, every
    // later label does too and the inner loop can stop.
    std::sort(labels.begin(), labels.end(), [](const TRectMm& a, const TRectMm& b) { return a.left < b.left; });
    for (std::size_t i = 0; i < labels.size(); ++i) {
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            const TRectMm& a = labels[i];
            const TRectMm& b = labels[j];
            if (b.left >= a.left + a.width - slack) break;
            // Two labels overlap only when they also meet across the page, so being apart in
            // height is enough.
            const bool apartDown = b.top >= a.top + a.height - slack || a.top >= b.top + b.height - slack;
            if (!apartDown) return false;
        }
    }
    return true;
}

std::string LengthText(double mm) {
    char text[32];
    // Four significant figures: 63.5 gives "63.5" and 215.9 gives "215.9", while 1234.56 would
    // give "1235".
    std::snprintf(text, sizeof text, "%.4g", mm);
    return text;
}

TLabelLayout EvenGridLayout(double pageWidth, double pageHeight, int columns, int rows, double margin) {
    TLabelLayout layout;
    layout.pageWidth = pageWidth;
    layout.pageHeight = pageHeight;
    // For example, A4 with 3 x 8 labels and a 10 mm margin gives labels of 63.33 x 34.625 mm; the
    // pitch equals the label size, so there are no gaps.
    layout.labelWidth = (pageWidth - 2 * margin) / columns;
    layout.labelHeight = (pageHeight - 2 * margin) / rows;
    layout.grids = {{columns, rows, margin, margin, layout.labelWidth, layout.labelHeight}};
    return layout;
}

} // namespace plenquor
