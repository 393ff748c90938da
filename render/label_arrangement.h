#pragma once
// How one label holds its item: the symbol as large a square as fits
// inside a small padding, and under it, when asked for, one line of caption.
#include "render/label_layout.h"

namespace plenquor {

// Between the label's edge and what is printed on it, so that a label cut
// or stuck a little off still shows the whole quiet zone.
inline constexpr double kLabelPaddingMm = 2.0;

// The smallest symbol a label may hold: a smaller one could not be read off
// the paper by a phone.
inline constexpr double kMinLabelSymbolMm = 5.0;

struct TLabelArrangement {
    TRectMm symbol;   // a square
    TRectMm caption;  // one line of text under it; no height without a caption
    double fontSize = 0;  // mm, the caption's
};

// The arrangement within `label`, the symbol and the caption centred
// together on it.
TLabelArrangement ArrangeLabel(const TRectMm& label, bool caption);

} // namespace plenquor
