#include "batch/sanitize_file_name.h"

#include <gtest/gtest.h>

#include <string>

#include "core/utf.h"

namespace plenquor {
namespace {

struct Sanitizing {
    const char* reason;
    std::u16string text;
    std::u16string expected;
};

TEST(SanitizeFileName, CleansNames) {
    const std::u16string high(1, char16_t(0xD83D));
    const std::u16string pair = u"\U0001F600";
    const Sanitizing cases[] = {
        {"each of the sixteen becomes a blank, pairs halved", u"a\"*+,/:;<=>?[\\]^|b", u"a        b"},
        {"other punctuation, accents and wide characters stay", u"-_.'()&%$#!~{}\u00E9\u0130\u20AC",
         u"-_.'()&%$#!~{}\u00E9\u0130\u20AC"},
        {"three blanks become two", u"a   b", u"a  b"},
        {"four blanks become two", u"a    b", u"a  b"},
        {"a single blank stays", u"a b", u"a b"},
        {"control characters inside stay", u"a\r\nb\tc", u"a\r\nb\tc"},
        {"blanks and controls trimmed at both ends", u" \t\x01name\r\n ", u"name"},
        {"non-breaking space is not trimmed", u"\u00A0name\u00A0", u"\u00A0name\u00A0"},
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
        EXPECT_EQ(result, c.expected) << ToUtf8(result);
    }
}

} // namespace
} // namespace plenquor
