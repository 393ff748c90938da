#pragma once
// The values of plenquor-batch's label sheet options, read from their text.
#include "batch/label_sheet_maker.h"

#include <optional>
#include <string>
#include <vector>

namespace plenquor {

// Labels across and down a page.
struct TLabelGrid {
    int columns = 0;
    int rows = 0;
};

// Two lengths in mm: a width and a height, or a pitch across and down.
struct TLengthPair {
    double first = 0;
    double second = 0;
};

// What --sheet names for a geometry of the user's own.
inline constexpr const char* kCustomSheet = "custom";

// "CxR" with two whole numbers from 1 to kMaxGridSide, or nothing.
std::optional<TLabelGrid> ParseGridText(const std::string& text);

// "WxH" of two lengths above 0, each in mm or with a unit of pt, in, mm, cm
// or pc ("63.5x38.1", "2.625inx1in"); or nothing.
std::optional<TLengthPair> ParseLengthPairText(const std::string& text);

// "X,Y" of two lengths from 0, as ParseLengthPairText takes them; or nothing.
std::optional<TLengthPair> ParseOriginText(const std::string& text);

// A page: A4 or Letter in any letter case, or WxH as ParseLengthPairText
// takes it; or nothing.
std::optional<TLengthPair> ParsePageText(const std::string& text);

} // namespace plenquor
