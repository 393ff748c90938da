#include "app/text_util.h"

#include "core/text.h"

namespace plenquor {

char16_t FoldCase(char16_t u) {
    if (u < 0x80) return AsciiLower(u);
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return u + 32;            // Latin-1
    if (u >= 0x100 && u <= 0x17F) {                                     // Latin Extended-A
        if (u == 0x130) return u'i';                                     // capital I with dot
        if (u == 0x178) return 0xFF;                                     // capital Y with diaeresis
        if ((u >= 0x139 && u <= 0x148) || (u >= 0x179 && u <= 0x17E))
            return (u % 2 == 1) ? u + 1 : u;                             // odd capitals
        if (u == 0x131 || u == 0x138 || u == 0x149 || u == 0x17F) return u;
        return (u % 2 == 0) ? u + 1 : u;                                 // even capitals
    }
    if (u >= 0x391 && u <= 0x3A9 && u != 0x3A2) return u + 32;          // Greek
    if (u >= 0x410 && u <= 0x42F) return u + 32;                         // Cyrillic
    if (u >= 0x400 && u <= 0x40F) return u + 80;                         // Cyrillic with marks
    return u;
}

std::u16string FoldCase(std::u16string_view text) {
    std::u16string out(text);
    for (auto& u : out) u = FoldCase(u);
    return out;
}

bool SameText(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    }
    return true;
}

} // namespace plenquor
