#pragma once
// How texts pass between the item list, the entry box and the clipboard.
#include <string>
#include <string_view>
#include <vector>

namespace plenquor {

// The text as the entry box holds it: every CR LF stays, every lone CR and
// every lone LF becomes CR LF (so LF CR becomes two breaks). Nothing else
// changes and no break is added at the end.
std::u16string ToEntryBoxText(std::u16string_view text);

// The clipboard text of Copy and Cut: each item text followed by CR LF, the
// last one too; empty for no items.
std::u16string JoinCopiedItems(const std::vector<std::u16string>& texts);

// The items that Paste appends: the clipboard text split at CR LF, CR and LF
// (no extra line for a final break), skipping lines that hold nothing but
// spaces and control characters (U+0000 to U+0020); the others are kept
// exactly as they stood.
std::vector<std::u16string> PastedItems(std::u16string_view clipboard);

} // namespace plenquor
