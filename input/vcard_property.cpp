#include "input/vcard_property.h"

#include <vector>

#include "core/lines.h"
#include "core/text.h"

namespace plenquor {
namespace {

std::vector<std::u16string_view> LineViews(std::u16string_view text) {
    std::vector<std::u16string_view> lines;
    ForEachLine(text, [&](std::u16string_view line) { lines.push_back(line); });
    return lines;
}

bool IsFoldedContinuation(std::u16string_view line) {
    return !line.empty() && (line.front() == u' ' || line.front() == u'\t');
}

// The parameters are the ";"-separated parts of the line's head after the key.
bool HasQuotedPrintableParameter(std::u16string_view head) {
    size_t separator = head.find(u';');
    while (separator != std::u16string_view::npos) {
        head.remove_prefix(separator + 1);
        separator = head.find(u';');
        const std::u16string_view parameter = TrimBlanks(head.substr(0, separator));
        if (EqualsIgnoringAsciiCase(parameter, u"ENCODING=QUOTED-PRINTABLE") ||
            EqualsIgnoringAsciiCase(parameter, u"QUOTED-PRINTABLE")) {
            return true;
        }
    }
    return false;
}

// Removes a trailing soft line break "=" (and the blanks that may pad it);
// false when the value does not end with one.
bool RemoveSoftLineBreak(std::u16string& value) {
    const size_t end = value.find_last_not_of(u" \t");
    if (end == std::u16string::npos || value[end] != u'=') return false;
    value.erase(end);
    return true;
}

// Appends the lines after the property line that continue its value.
std::u16string CollectValue(const std::vector<std::u16string_view>& lines, size_t propertyLine,
                            std::u16string_view firstPart, bool quoted_printable) {
    std::u16string value(firstPart);
    for (size_t i = propertyLine + 1; i < lines.size(); ++i) {
        const std::u16string_view line = lines[i];
        // A soft break is looked at first: after it, a leading blank is part
        // of the encoded text, not folding.
        if (quoted_printable && !StartsWithIgnoringAsciiCase(line, u"END:VCARD") && RemoveSoftLineBreak(value)) {
            value += line;
        } else if (IsFoldedContinuation(line)) {
            value += TrimLeadingBlanks(line);
        } else {
            break;
        }
    }
    return value;
}

} // namespace

std::u16string GetVCardProperty(std::u16string_view text, std::u16string_view name) {
    const std::vector<std::u16string_view> lines = LineViews(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::u16string_view line = lines[i];
        const size_t colon = line.find(u':');
        if (IsFoldedContinuation(line) || colon == std::u16string_view::npos) continue;
        const std::u16string_view head = line.substr(0, colon);
        if (!EqualsIgnoringAsciiCase(head.substr(0, head.find(u';')), name)) continue;
        const std::u16string value =
            CollectValue(lines, i, line.substr(colon + 1), HasQuotedPrintableParameter(head));
        return std::u16string(TrimBlanks(value));
    }
    return {};
}

} // namespace plenquor
