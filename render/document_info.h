#pragma once
// What a document file says about itself besides its picture: a title, so
// a viewer's window and a print queue name the item, and the program that
// made it. SVG, PDF and EPS carry both.
#include <string>
#include <string_view>

namespace plenquor {

struct TDocumentInfo {
    std::string title;    // UTF-8, one line; empty: none written
    std::string creator;  // UTF-8, such as "Plenquor 1.0.0.0"; empty: none written
};

// Characters a title keeps of a long first line; "…" stands for the rest.
inline constexpr std::size_t kMaxTitleCharacters = 100;

// An item's text as a document's title, in UTF-8: its first line (up to
// the first CR, LF, or other line or paragraph separator), without leading
// and trailing blanks, every other control character (and the code points
// XML cannot hold) replaced by a blank, cut to kMaxTitleCharacters
// characters at a character boundary with "…" when longer.
std::string DocumentTitle(std::u16string_view text);

} // namespace plenquor
