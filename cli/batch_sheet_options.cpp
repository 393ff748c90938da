/*
 * Turns the text of the label sheet options into grids and pairs of lengths. Each public parser
 * gives nothing on any malformed value. The two length parsers share ParsePair, which splits the
 * text at one separator and reads both halves with ParseLengthWithUnit.
 */
#include "cli/batch_sheet_options.h"

#include "cli/size_text.h"
#include "core/text.h"
#include "core/utf.h"
#include "labels/label_arrangement.h"
#include "labels/label_products.h"
#include "labels/label_templates.h"

namespace plenquor {
namespace {

// Two lengths either side of `separator`, mm when they have no unit.
std::optional<TLengthPair> ParsePair(const std::string& text, char separator, bool zeroAllowed) {
    // Only the first separator splits the text, so everything after it, further separators
    // included, is the second length's text.
    const std::size_t at = text.find(separator);
    if (at == std::string::npos) return std::nullopt;
    const std::optional<double> first = ParseLengthWithUnit(std::string_view(text).substr(0, at), 1.0);
    const std::optional<double> second = ParseLengthWithUnit(std::string_view(text).substr(at + 1), 1.0);
    if (!first || !second || (!zeroAllowed && (*first <= 0 || *second <= 0))) return std::nullopt;
    return TLengthPair{*first, *second};
}

} // namespace

std::optional<TLabelGrid> ParseGridText(const std::string& text) {
    const std::optional<TPictureSize> size = ParseSizeText(text);
    // ParseSizeText already refuses anything below 1, so only the upper bound is left to check
    // before narrowing to the grid.
    if (!size || size->width > kMaxGridSide || size->height > kMaxGridSide) return std::nullopt;
    return TLabelGrid{static_cast<int>(size->width), static_cast<int>(size->height)};
}

std::optional<TLengthPair> ParseLengthPairText(const std::string& text) {
    return ParsePair(AsciiLowerCase(text), 'x', false);
}

std::optional<TLengthPair> ParseOriginText(const std::string& text) { return ParsePair(AsciiLowerCase(text), ',', true); }

std::optional<TLengthPair> ParsePageText(const std::string& text) {
    // A paper name that FindPaper knows wins; any other text falls through to be read as WxH
    // lengths.
    if (const TPaper* paper = FindPaper(text)) return TLengthPair{paper->width, paper->height};
    return ParseLengthPairText(text);
}

} // namespace plenquor
