#pragma once
// Where the labels of a sheet of label paper lie: a page, and one or more
// grids of equal labels at a fixed pitch. Lengths in millimetres, from the
// page's top-left corner.
#include <string>
#include <vector>

namespace plenquor {

inline constexpr double kMillimetresPerInch = 25.4;

// Millimetres from inches, for the sizes US label products are sold in.
constexpr double Inches(double inches) { return inches * kMillimetresPerInch; }

// Sums of sizes given to a hundredth of a millimetre, or in points and
// inches, may miss an edge by this much.
inline constexpr double kLayoutToleranceMm = 0.01;

// Makers' templates round their sizes, in points or millimetres: labels may
// reach this far past the page or into each other, while what is printed,
// inside the labels' padding, stays clear.
inline constexpr double kMakersRoundingMm = 1.0;

struct TRectMm {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// The outline of a label: rounds and ellipses fill the rectangle's width
// and height.
enum class TLabelShape { kRectangle, kRound, kEllipse };

// Columns x rows labels at a pitch: from one label's left (top) edge to the
// next one's, the label and the gap after it; `left` and `top` are the
// first label's top-left corner.
struct TLabelGridPlacement {
    int columns = 0;
    int rows = 0;
    double left = 0;
    double top = 0;
    double pitchX = 0;
    double pitchY = 0;
};

struct TLabelLayout {
    double pageWidth = 0;
    double pageHeight = 0;
    double labelWidth = 0;
    double labelHeight = 0;
    TLabelShape shape = TLabelShape::kRectangle;
    // The maker's margin inside every label that print should keep off.
    double markupMargin = 0;
    // Most sheets have one grid; staggered ones have a grid per row kind.
    std::vector<TLabelGridPlacement> grids;

    int LabelsPerSheet() const;

    // Every label of a sheet in reading order: rows down the page, and left
    // to right along a row, whichever grid each comes from.
    std::vector<TRectMm> Labels() const;

    // Whether every label lies on the page, to `slack`.
    bool FitsPage(double slack = kLayoutToleranceMm) const;

    // Whether no two labels overlap by more than `slack`.
    bool LabelsApart(double slack = kLayoutToleranceMm) const;
};

// A length as a user types it or a maker prints it, to four figures: "10",
// "63.5", "215.9".
std::string LengthText(double mm);

// The page inside `margin` on every side, divided into columns x rows
// labels without gaps. The labels have no room when the margins leave none;
// the caller checks that.
TLabelLayout EvenGridLayout(double pageWidth, double pageHeight, int columns, int rows, double margin);

} // namespace plenquor
