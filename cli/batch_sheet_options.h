#pragma once
// The values of plenquor-batch's label sheet options, read from their text.
#include <optional>
#include <string>

namespace plenquor {

// What the caption under each label's symbol says.
enum class TCaptionSource {
    kText,  // the item's text, its first line
    kName,  // the file name a folder save would give the item, without extension
};

// Labels across and down a page.
struct TLabelGrid {
    int columns = 0;
    int rows = 0;
};

// The most labels across or down: more could not hold a readable symbol on
// any paper.
inline constexpr int kMaxGridSide = 1000;

// The picture size a sheet's looks are made for: only the logo is a raster
// picture on a sheet, and this many pixels keep it sharp on any label.
inline constexpr int kSheetSymbolPixels = 1000;

// "CxR" with two whole numbers from 1 to kMaxGridSide, or nothing.
std::optional<TLabelGrid> ParseGridText(const std::string& text);

// A paper (A4, Letter) or label product in any letter case, as its table
// writes it; or nothing.
std::optional<std::string> ParseSheetName(const std::string& text);

// "text" or "name" in any letter case; empty, as --caption alone gives it,
// is "text". Or nothing.
std::optional<TCaptionSource> ParseCaptionSource(const std::string& text);

// The names --sheet takes, for the help and for messages:
// "A4, Letter, L7159, L7160, L7163, 5160, 5163".
std::string SheetNames();

} // namespace plenquor
