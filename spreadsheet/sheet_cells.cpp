/*
 * Converts between letter-and-digit cell references and places counted from 1, and fills merged
 * ranges. TMergedCells keeps ranges waiting by top row; each Apply moves those that have begun
 * into FActive, drops those already ended, takes each range's value on its top row and writes it
 * into the range's other cells on every row it covers.
 */
#include "spreadsheet/sheet_cells.h"

#include "core/errors.h"

#include <algorithm>
#include <charconv>

namespace plenquor {

// Columns read in bijective base 26, "AB" being 1*26+2 = 28; both numbers are checked after each
// character, so they cannot wrap. Letters must be capitals.
std::optional<TCellPlace> ParseCellPlace(std::string_view reference) {
    TCellPlace place;
    std::size_t i = 0;
    for (; i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z'; ++i) {
        place.column = place.column * 26 + static_cast<std::size_t>(reference[i] - 'A' + 1);
        if (place.column > kLargestSheetColumn) return std::nullopt;
    }
    if (i == 0) return std::nullopt;
    for (; i < reference.size() && reference[i] >= '0' && reference[i] <= '9'; ++i) {
        place.row = place.row * 10 + static_cast<std::size_t>(reference[i] - '0');
        if (place.row > kLargestSheetRow) return std::nullopt;
    }
    if (i != reference.size()) return std::nullopt;
    return place;
}

// The whole text must be digits: a sign, spaces, an empty text or a number too large for size_t
// gives nothing.
std::optional<std::size_t> CountIn(const char* text) {
    if (text == nullptr) return std::nullopt;
    std::size_t number = 0;
    const std::string_view digits(text);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

// Column 28 gives 'B' from 27 % 26, then (28-1)/26 = 1 gives 'A': "AB". Row 0 adds no digits, so
// column 16384 alone names as "XFD".
std::string CellName(TCellPlace place) {
    std::string letters;
    for (std::size_t column = place.column; column > 0; column = (column - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
    }
    return letters + (place.row > 0 ? std::to_string(place.row) : "");
}

// The first place needs a row, which forces the last to have one too; the last may not lie above
// or left of the first, so "B3:A5" gives nothing.
std::optional<TCellRange> ParseCellRange(std::string_view reference) {
    const std::size_t colon = reference.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto first = ParseCellPlace(reference.substr(0, colon));
    const auto last = ParseCellPlace(reference.substr(colon + 1));
    if (!first || !last || first->row == 0 || last->row < first->row || last->column < first->column) {
        return std::nullopt;
    }
    return TCellRange{*first, *last};
}

void TMergedCells::Add(const TCellRange& range) {
    if (FWaiting.size() - FNextWaiting + FActive.size() >= kMostRanges) {
        throw Error("The sheet has more than " + std::to_string(kMostRanges) + " merged ranges, more than a list holds.");
    }
    // Only the tail not yet applied is kept in order; a range above the last one added marks it
    // for sorting at the next Apply.
    if (FNextWaiting < FWaiting.size() && range.first.row < FWaiting.back().range.first.row) FSorted = false;
    FWaiting.push_back({range, {}});
}

// With B2:C3, row 2 holding "x","y" gives the value "y", widens to three cells and sets C2; on row
// 3, B3 and C3 become "y". An empty top-left cell, or one beyond the row, makes the range write
// nothing.
void TMergedCells::Apply(std::size_t row, std::vector<std::u16string>& cells) {
    if (!FSorted) {
        std::stable_sort(FWaiting.begin() + static_cast<std::ptrdiff_t>(FNextWaiting), FWaiting.end(),
                         [](const TMerge& a, const TMerge& b) { return a.range.first.row < b.range.first.row; });
        FSorted = true;
    }
    while (FNextWaiting < FWaiting.size() && FWaiting[FNextWaiting].range.first.row <= row) {
        FActive.push_back(std::move(FWaiting[FNextWaiting++]));
    }
    // Once all waiting ranges are active the vector restarts empty, so applied ranges do not pile
    // up in it.
    if (FNextWaiting == FWaiting.size()) {
        FWaiting.clear();
        FNextWaiting = 0;
    }
    std::erase_if(FActive, [row](const TMerge& merge) { return merge.range.last.row < row; });
    for (TMerge& merge : FActive) {
        const TCellRange& range = merge.range;
        if (range.first.row == row && range.first.column <= cells.size()) merge.value = cells[range.first.column - 1];
        if (merge.value.empty()) continue;
        if (cells.size() < range.last.column) cells.resize(range.last.column);
        for (std::size_t column = range.first.column; column <= range.last.column; ++column) {
            if (row != range.first.row || column != range.first.column) cells[column - 1] = merge.value;
        }
    }
}

} // namespace plenquor
