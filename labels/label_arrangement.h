#pragma once
// How one label holds its item: the symbol as large a square as fits
// inside a small padding (and, on a round or elliptical label, inside its
// outline), and under it, when asked for, up to three lines of caption.
#include "labels/label_layout.h"

namespace plenquor {

// Between the label's edge and what is printed on it, so that a label cut
// or stuck a little off still shows the whole quiet zone. A maker's wider
// margin holds instead.
inline constexpr double kLabelPaddingMm = 2.0;

// The smallest symbol a label may hold: a smaller one could not be read off
// the paper by a phone.
inline constexpr double kMinLabelSymbolMm = 5.0;

// The most lines a caption has.
inline constexpr int kMaxCaptionLines = 3;

// The line's height against its font size: room for ascenders and
// descenders.
inline constexpr double kCaptionLineSpacing = 1.3;

struct TLabelArrangement {
    TRectMm symbol;   // a square
    TRectMm caption;  // the caption's lines under it; no height without a caption
    double fontSize = 0;  // mm, the caption's largest
};

// The room of a label that print may take: inside the padding (or the
// layout's markup margin when wider) and, for a round or elliptical
// label, the largest square inside its outline so narrowed.
TRectMm LabelPrintArea(const TRectMm& label, const TLabelLayout& layout);

// The arrangement within `area` (LabelPrintArea), the symbol and
// `captionLines` lines of caption (0 to kMaxCaptionLines) centred together
// on it.
TLabelArrangement ArrangeLabel(const TRectMm& area, int captionLines);

} // namespace plenquor
