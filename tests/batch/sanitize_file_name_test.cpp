/*
 * Checks SanitizeFileName against tables of inputs and exact expected outputs. Reserved
 * punctuation and control characters become blanks, runs of blanks are shortened, and direction
 * controls, the byte-order mark and the zero width space are dropped. A leading dot becomes an
 * underscore, an empty result becomes "NoName", and the name is cut at 200 UTF-16 units without
 * splitting a surrogate pair. A second table checks that every result also fits kMaxFileNameBytes
 * once written as UTF-8.
 */
#include "batch/sanitize_file_name.h"

#include <gtest/gtest.h>

#include <string>

#include "core/utf.h"

namespace plenquor {
namespace {

// One table row: the reason goes to SCOPED_TRACE so a failing row names itself, and the output
// must match exactly.
struct Sanitizing {
    const char* reason;
    std::u16string text;
    std::u16string expected;
};

TEST(SanitizeFileName, CleansNames) {
    // high is a lone high surrogate and pair is U+1F600 as two units. The cut cases show that a
    // pair ending at unit 200 is kept, a pair that would straddle unit 200 is dropped whole, and a
    // lone high surrogate at unit 200 is kept.
    const std::u16string high(1, char16_t(0xD83D));
    const std::u16string pair = u"\U0001F600";
    const Sanitizing cases[] = {
        {"each of the sixteen becomes a blank, pairs halved", u"a\"*+,/:;<=>?[\\]^|b", u"a        b"},
        {"other punctuation, accents and wide characters stay", u"-_.'()&%$#!~{}\u00E9\u0130\u20AC",
         u"-_.'()&%$#!~{}\u00E9\u0130\u20AC"},
        {"three blanks become two", u"a   b", u"a  b"},
        {"four blanks become two", u"a    b", u"a  b"},
        {"a single blank stays", u"a b", u"a b"},
        {"control characters become blanks, pairs halved", u"a\r\nb\tc\x7F" u"d", u"a b c d"},
        {"a NUL becomes a blank", std::u16string(u"a\0b", 3), u"a b"},
        {"blanks and controls trimmed at both ends", u" \t\x01name\r\n ", u"name"},
        {"non-breaking space is not trimmed", u"\u00A0name\u00A0", u"\u00A0name\u00A0"},
        {"direction overrides cannot hide the real extension", u"Invoice\u202Egnp.exe", u"Invoicegnp.exe"},
        {"every direction control and the byte-order mark left out",
         u"\uFEFFa\u202A\u202B\u202C\u202D\u202Eb\u2066\u2067\u2068\u2069c", u"abc"},
        {"marks next to each other do not keep blanks apart", u"a \u2067 b", u"a b"},
        {"a name of marks alone", u"\u202E\uFEFF", u"NoName"},
        {"a leading dot becomes an underscore: no hidden file", u".hidden", u"_hidden"},
        {"a dot alone is no folder name", u".", u"_"},
        {"two dots are no parent folder", u"..", u"_."},
        {"a dot after trimmed blanks leads too", u"  .profile", u"_profile"},
        {"a dot after a left-out mark leads too", u"\u202E.x", u"_x"},
        {"a dot inside stays", u"a.b", u"a.b"},
        {"the line separator becomes a blank", u"a\u2028b", u"a b"},
        {"the paragraph separator becomes a blank", u"a\u2029b", u"a b"},
        {"NEL, a C1 control, becomes a blank", u"a\u0085b", u"a b"},
        {"the last C1 control becomes a blank; the no-break space after it stays", u"a\u009F\u00A0b",
         u"a \u00A0b"},
        {"the zero width space is left out", u"in\u200Bvoice", u"invoice"},
        {"empty", u"", u"NoName"},
        {"only blanks", u"   ", u"NoName"},
        {"exactly 200 kept", std::u16string(200, u'a'), std::u16string(200, u'a')},
        {"201 cut to 200", std::u16string(201, u'a'), std::u16string(200, u'a')},
        {"blank at the cut stays", std::u16string(199, u'a') + u" b", std::u16string(199, u'a') + u" "},
        {"trimmed before the cut", u"  " + std::u16string(200, u'a'), std::u16string(200, u'a')},
        {"pair ending exactly at 200 kept", std::u16string(198, u'a') + pair + u"b",
         std::u16string(198, u'a') + pair},
        {"pair across the cut dropped whole", std::u16string(199, u'a') + pair + u"b",
         std::u16string(199, u'a')},
        {"a lone high surrogate at the cut stays", std::u16string(199, u'a') + high + u"b",
         std::u16string(199, u'a') + high},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const std::u16string result = SanitizeFileName(c.text);
        // The result is printed as UTF-8 so that non-ASCII mismatches show as readable text.
        EXPECT_EQ(result, c.expected) << ToUtf8(result);
    }
}

TEST(SanitizeFileName, NamesFitTheBytesOfOneFileNameWithExtensionAndCounter) {
    // 255 - 5 - 10 = 240 bytes, which leaves room for the longest extension and the largest
    // counter within one 255-byte name.
    EXPECT_EQ(kMaxFileNameBytes, 255u - std::string(".jpeg").size() - std::string(" (1000000)").size());
    const std::u16string cjk(100, u'\u6F22');     // 3 bytes each in UTF-8
    const std::u16string greek(130, u'\u03A9');   // 2 bytes each
    const std::u16string emoji = u"\U0001F600";   // 4 bytes, two units
    // Against the 240-byte limit, 80 CJK × 3 = 240 and 120 Greek × 2 = 240 fit, as does 119 × 2 +
    // 2 = 240. Both 118 × 2 + 2 + 4 = 242 and 119 × 2 + 3 = 241 lose their last character. 118 × 2
    // + 4 = 240 keeps the emoji. With 238 'a' plus the emoji, the 200-unit cut comes first.
    const Sanitizing cases[] = {
        {"100 CJK characters: 80 fit", cjk, cjk.substr(0, 80)},
        {"130 Greek letters: 120 fit", greek, greek.substr(0, 120)},
        {"119 Greek letters and two ASCII: 240 bytes fit", greek.substr(0, 119) + u"ab",
         greek.substr(0, 119) + u"ab"},
        {"a four-byte character across the byte limit is dropped whole", std::u16string(238, u'a') + emoji,
         std::u16string(200, u'a')},
        {"a four-byte character across the byte limit, short name", greek.substr(0, 118) + u"ab" + emoji,
         greek.substr(0, 118) + u"ab"},
        {"a four-byte character within the limit stays", greek.substr(0, 118) + emoji, greek.substr(0, 118) + emoji},
        {"a lone surrogate counts as the three bytes of U+FFFD", greek.substr(0, 119) + u"\xD800",
         greek.substr(0, 119)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const std::u16string result = SanitizeFileName(c.text);
        EXPECT_EQ(result, c.expected) << ToUtf8(result);
        // Whatever the expected value, the UTF-8 length may never exceed the limit.
        EXPECT_LE(ToUtf8(result).size(), kMaxFileNameBytes);
    }
}

} // namespace
} // namespace plenquor
