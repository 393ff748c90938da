#include "app/text_util.h"

#include "core/utf.h"

namespace plenquor {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Windows-1252 for 0x80..0x9F; the rest of the upper half equals Latin-1.
// The five undefined positions map to themselves, as Windows does.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::u16string DecodeUtf16(std::string_view bytes, bool big_endian) {
    std::u16string out;
    out.reserve(bytes.size() / 2 + 1);
    size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
        out += big_endian ? static_cast<char16_t>((b0 << 8) | b1)
                          : static_cast<char16_t>((b1 << 8) | b0);
    }
    if (i < bytes.size()) out += kReplacement;
    return out;
}

std::u16string DecodeCp1252(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += (b >= 0x80 && b < 0xA0) ? kCp1252High[b - 0x80] : static_cast<char16_t>(b);
    }
    return out;
}

bool StartsWith(std::string_view bytes, std::string_view prefix) {
    return bytes.substr(0, prefix.size()) == prefix;
}

} // namespace

std::u16string_view TrimBlanks(std::u16string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && text[begin] <= u' ') ++begin;
    while (end > begin && text[end - 1] <= u' ') --end;
    return text.substr(begin, end - begin);
}

char16_t FoldCase(char16_t u) {
    if (u < 0x80) return (u >= u'A' && u <= u'Z') ? u + 32 : u;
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

std::vector<std::u16string> SplitLines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == u'\r' && start < text.size() && text[start] == u'\n') ++start;
    }
    return lines;
}

std::u16string DecodeUtf8Text(std::string_view bytes) {
    if (StartsWith(bytes, "\xEF\xBB\xBF")) bytes.remove_prefix(3);
    return FromUtf8(bytes);
}

std::u16string DecodeTextFile(std::string_view bytes) {
    if (StartsWith(bytes, "\xEF\xBB\xBF")) return FromUtf8(bytes.substr(3));
    if (StartsWith(bytes, "\xFF\xFE")) return DecodeUtf16(bytes.substr(2), false);
    if (StartsWith(bytes, "\xFE\xFF")) return DecodeUtf16(bytes.substr(2), true);
    if (IsValidUtf8(bytes)) return FromUtf8(bytes);
    return DecodeCp1252(bytes);
}

} // namespace plenquor
