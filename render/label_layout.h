#pragma once
// Where the labels of a sheet of label paper lie: a page, and a grid of
// equal labels at a fixed pitch. Lengths in millimetres, from the page's
// top-left corner.

namespace plenquor {

inline constexpr double kMillimetresPerInch = 25.4;

// Millimetres from inches, for the sizes US label products are sold in.
constexpr double Inches(double inches) { return inches * kMillimetresPerInch; }

struct TRectMm {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

struct TLabelLayout {
    double pageWidth = 0;
    double pageHeight = 0;
    int columns = 0;
    int rows = 0;
    double labelWidth = 0;
    double labelHeight = 0;
    // From one label's left (top) edge to the next one's: the label and
    // the gap after it.
    double pitchX = 0;
    double pitchY = 0;
    // The first label's top-left corner.
    double left = 0;
    double top = 0;

    int LabelsPerSheet() const { return columns * rows; }

    // The label at `index` of a sheet (0-based), counted row by row, left to
    // right.
    TRectMm Label(int index) const;

    // Whether every label lies on the page.
    bool FitsPage() const;
};

// The page inside `margin` on every side, divided into columns x rows
// labels without gaps. The labels have no room when the margins leave none;
// the caller checks that.
TLabelLayout EvenGridLayout(double pageWidth, double pageHeight, int columns, int rows, double margin);

} // namespace plenquor
