/*
 * Converts vCard 3.0 text values to and from their backslash-escaped form, and splits structured
 * values at unescaped semicolons, leaving the escapes in place.
 */
#include "input/vcard_text_escape.h"

namespace plenquor {

std::u16string EscapeVCardText(std::u16string_view value) {
    std::u16string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char16_t c = value[i];
        switch (c) {
            case u'\\': out += u"\\\\"; break;
            case u';': out += u"\\;"; break;
            case u',': out += u"\\,"; break;
            case u'\r':
                // A CR followed by LF is one break: "a", CR, LF, "b" becomes a\nb with a single
                // escape.
                if (i + 1 < value.size() && value[i + 1] == u'\n') ++i;
                out += u"\\n";
                break;
            case u'\n': out += u"\\n"; break;
            default: out += c;
        }
    }
    return out;
}

std::u16string UnescapeVCardText(std::u16string_view value) {
    std::u16string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char16_t c = value[i];
        // At the end next is NUL, which matches no escape, so a trailing backslash is copied as it
        // stands.
        const char16_t next = i + 1 < value.size() ? value[i + 1] : u'\0';
        if (c == u'\\' && (next == u'\\' || next == u';' || next == u',' || next == u':')) {
            out += next;
            ++i;
        } else if (c == u'\\' && (next == u'n' || next == u'N')) {
            out += u'\n';
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<std::u16string_view> SplitVCardComponents(std::u16string_view value) {
    std::vector<std::u16string_view> components;
    std::size_t start = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == u'\\') {
            // A backslash at the very end moves i past the end and the loop simply stops.
            ++i;  // the escaped character, whatever it is, belongs to this component
        } else if (value[i] == u';') {
            components.push_back(value.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last component is always pushed, so an empty value gives one empty component; the views
    // point into value, which must outlive them.
    components.push_back(value.substr(start));
    return components;
}

} // namespace plenquor
