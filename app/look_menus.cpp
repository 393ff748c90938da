/*
 * Looks up the option menus' tables by stored text, by value or by colour with one linear search.
 * Where a caller needs a reference, it falls back to a fixed entry. It also checks the typed logo
 * ratio.
 */
#include "app/look_menus.h"

#include "app/settings_ini.h"

namespace plenquor {
namespace {

// Returns a pointer into the table itself, which lives for the whole run; the first matching entry
// wins, and null means none matched.
template <typename Entry, std::size_t N, typename Match>
const Entry* Find(const std::array<Entry, N>& table, Match match) {
    for (const Entry& entry : table) {
        if (match(entry)) return &entry;
    }
    return nullptr;
}

} // namespace

const TEncodingMenuEntry* EncodingEntryForStoredText(std::u16string_view text) {
    return Find(kEncodingMenu, [&](const TEncodingMenuEntry& e) { return e.caption == text; });
}

const TMarginMenuEntry* MarginEntryForStoredText(std::u16string_view text) {
    return Find(kMarginMenu, [&](const TMarginMenuEntry& e) { return e.stored == text; });
}

const TColorMenuEntry* ColorEntryFor(TColor color) {
    return Find(kColorMenu, [&](const TColorMenuEntry& e) { return e.color == color; });
}

const TEncodingMenuEntry& EncodingEntryFor(TQRCodeEncoding encoding) {
    const TEncodingMenuEntry* entry =
        Find(kEncodingMenu, [&](const TEncodingMenuEntry& e) { return e.encoding == encoding; });
    // An encoding found in no entry falls back to entry 0, Auto.
    return entry ? *entry : kEncodingMenu[0];
}

const TMarginMenuEntry& MarginEntryFor(int margin) {
    const TMarginMenuEntry* entry = Find(kMarginMenu, [&](const TMarginMenuEntry& e) { return e.margin == margin; });
    // A margin found in no entry falls back to entry 1, Narrow (one module).
    return entry ? *entry : kMarginMenu[1];
}

std::optional<TPictureFormat> FormatForSelectorText(std::u16string_view text) {
    // Kept parallel to kOutputFormatItems: item i of that array names kFormats[i], so both need
    // the same order and length.
    constexpr TPictureFormat kFormats[] = {TPictureFormat::kPng, TPictureFormat::kJpeg, TPictureFormat::kGif,
                                           TPictureFormat::kBmp};
    for (std::size_t i = 0; i < kOutputFormatItems.size(); ++i) {
        if (kOutputFormatItems[i] == text) return kFormats[i];
    }
    return std::nullopt;
}

} // namespace plenquor

namespace plenquor {

std::optional<int> AcceptedLogoRatio(std::u16string_view text) {
    // The text is trimmed and read as a decimal or hex integer, and text that does not parse
    // counts as 30, so "abc" is accepted as 30 while "0" or "51" is refused.
    const int ratio = ParseIniInteger(text).value_or(30);
    if (ratio < kMinLogoRatio || ratio > kMaxLogoRatio) return std::nullopt;
    return ratio;
}

} // namespace plenquor
