#include "labels/label_arrangement.h"

#include <algorithm>
#include <cmath>

namespace plenquor {
namespace {

constexpr double kCaptionGapMm = 1.0;
// A caption line takes this share of the area's height, within the bounds
// below: readable on a small label, not shouting on a large one.
constexpr double kCaptionShare = 0.14;
constexpr double kMinCaptionLineMm = 2.5;
constexpr double kMaxCaptionLineMm = 4.2;

} // namespace

TRectMm LabelPrintArea(const TRectMm& label, const TLabelLayout& layout) {
    const double inset = std::max(kLabelPaddingMm, layout.markupMargin);
    if (layout.shape == TLabelShape::kRectangle) {
        return {label.left + inset, label.top + inset, label.width - 2 * inset, label.height - 2 * inset};
    }
    // The square's corners on the ellipse x²/a² + y²/b² = 1: half its side
    // is ab / √(a² + b²); for a circle, r / √2.
    const double a = std::max(0.0, label.width / 2 - inset);
    const double b = std::max(0.0, label.height / 2 - inset);
    const double half = a > 0 && b > 0 ? a * b / std::sqrt(a * a + b * b) : 0.0;
    return {label.left + label.width / 2 - half, label.top + label.height / 2 - half, 2 * half, 2 * half};
}

TLabelArrangement ArrangeLabel(const TRectMm& area, int captionLines) {
    const int lines = std::clamp(captionLines, 0, kMaxCaptionLines);
    const double width = std::max(0.0, area.width);
    const double height = std::max(0.0, area.height);
    const double captionLine = lines > 0 ? std::clamp(height * kCaptionShare, kMinCaptionLineMm, kMaxCaptionLineMm) : 0.0;
    const double captionSpace = lines > 0 ? lines * captionLine + kCaptionGapMm : 0.0;
    const double side = std::max(0.0, std::min(width, height - captionSpace));

    TLabelArrangement arrangement;
    const double top = area.top + (height - side - captionSpace) / 2;
    arrangement.symbol = {area.left + (width - side) / 2, top, side, side};
    if (lines > 0) {
        arrangement.caption = {area.left, top + side + kCaptionGapMm, width, lines * captionLine};
        arrangement.fontSize = captionLine / kCaptionLineSpacing;
    }
    return arrangement;
}

} // namespace plenquor
