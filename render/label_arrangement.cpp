#include "render/label_arrangement.h"

#include <algorithm>

namespace plenquor {
namespace {

constexpr double kCaptionGapMm = 1.0;
// The caption line takes this share of the label's inner height, within
// the bounds below: readable on a small label, not shouting on a large one.
constexpr double kCaptionShare = 0.14;
constexpr double kMinCaptionLineMm = 2.5;
constexpr double kMaxCaptionLineMm = 4.2;
// The line's height against its font size: room for ascenders and
// descenders.
constexpr double kLineSpacing = 1.3;

} // namespace

TLabelArrangement ArrangeLabel(const TRectMm& label, bool caption) {
    const double innerWidth = label.width - 2 * kLabelPaddingMm;
    const double innerHeight = label.height - 2 * kLabelPaddingMm;
    const double captionLine =
        caption ? std::clamp(innerHeight * kCaptionShare, kMinCaptionLineMm, kMaxCaptionLineMm) : 0.0;
    const double captionSpace = caption ? captionLine + kCaptionGapMm : 0.0;
    const double side = std::max(0.0, std::min(innerWidth, innerHeight - captionSpace));

    TLabelArrangement arrangement;
    const double top = label.top + (label.height - side - captionSpace) / 2;
    arrangement.symbol = {label.left + (label.width - side) / 2, top, side, side};
    if (caption) {
        arrangement.caption = {label.left + kLabelPaddingMm, top + side + kCaptionGapMm, innerWidth, captionLine};
        arrangement.fontSize = captionLine / kLineSpacing;
    }
    return arrangement;
}

} // namespace plenquor
