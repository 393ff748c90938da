/*
 * Moves item text between the list, the entry box and the clipboard: line breaks become CR LF for
 * the box, items are joined with CR LF for copying, and clipboard text is split into non-blank
 * lines for pasting.
 */
#include "input/item_text_rules.h"

#include <algorithm>

#include "core/lines.h"
#include "core/text.h"

namespace plenquor {
std::u16string ToEntryBoxText(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // A CR directly followed by LF is one break, so both are taken together and the pair is
        // not doubled.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            out += u"\r\n";
            ++i;
        } else if (c == u'\r' || c == u'\n') {
            out += u"\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::u16string JoinCopiedItems(const std::vector<std::u16string>& texts) {
    std::u16string out;
    for (const std::u16string& text : texts) {
        out += text;
        out += u"\r\n";
    }
    return out;
}

std::vector<std::u16string> PastedItems(std::u16string_view clipboard) {
    std::vector<std::u16string> items = SplitLines(clipboard);
    std::erase_if(items, [](const std::u16string& line) { return IsAllBlank(line); });
    return items;
}

} // namespace plenquor
