#include "render/label_layout.h"

namespace plenquor {
namespace {

// Printed sizes are given to a hundredth of a millimetre; sums of them may
// miss the page edge by a rounding error.
constexpr double kToleranceMm = 1e-6;

} // namespace

TRectMm TLabelLayout::Label(int index) const {
    const int column = index % columns;
    const int row = index / columns;
    return {left + column * pitchX, top + row * pitchY, labelWidth, labelHeight};
}

bool TLabelLayout::FitsPage() const {
    if (columns < 1 || rows < 1 || left < 0 || top < 0 || labelWidth <= 0 || labelHeight <= 0) return false;
    const TRectMm last = Label(LabelsPerSheet() - 1);
    return last.left + last.width <= pageWidth + kToleranceMm && last.top + last.height <= pageHeight + kToleranceMm;
}

TLabelLayout EvenGridLayout(double pageWidth, double pageHeight, int columns, int rows, double margin) {
    TLabelLayout layout;
    layout.pageWidth = pageWidth;
    layout.pageHeight = pageHeight;
    layout.columns = columns;
    layout.rows = rows;
    layout.labelWidth = (pageWidth - 2 * margin) / columns;
    layout.labelHeight = (pageHeight - 2 * margin) / rows;
    layout.pitchX = layout.labelWidth;
    layout.pitchY = layout.labelHeight;
    layout.left = margin;
    layout.top = margin;
    return layout;
}

} // namespace plenquor
