/*
 * Checks conversion between UTF-16 and UTF-8. It covers a round trip through one-, two-, three-
 * and four-byte characters and U+FFFD for unpaired surrogates and for invalid byte sequences. It
 * also checks that Utf8Length predicts the size ToUtf8 writes.
 */
#include "core/utf.h"

#include <gtest/gtest.h>

namespace plenquor {
namespace {

TEST(Utf, RoundTripsEveryPlane) {
    const std::u16string text = u"a\u00e9\u20ac\U0001F600z";
    const std::string bytes = ToUtf8(text);
    EXPECT_EQ(bytes, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z");
    EXPECT_EQ(FromUtf8(bytes), text);
    EXPECT_TRUE(IsValidUtf8(bytes));
}

TEST(Utf, UnpairedSurrogatesBecomeReplacementCharacter) {
    const std::u16string lone_high{u'a', char16_t(0xD800), u'b'};
    const std::u16string lone_low{char16_t(0xDC00)};
    EXPECT_EQ(ToUtf8(lone_high), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(ToUtf8(lone_low), "\xEF\xBF\xBD");
}

TEST(Utf, InvalidBytesAreReportedAndReplaced) {
    struct Case { const char* name; std::string bytes; };
    const Case cases[] = {
        {"lone continuation", "\x80"},
        {"truncated", "\xE2\x82"},
        {"overlong slash", "\xC0\xAF"},
        {"encoded surrogate", "\xED\xA0\x80"},
        {"above U+10FFFF", "\xF4\x90\x80\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(IsValidUtf8(c.bytes));
        EXPECT_NE(FromUtf8(c.bytes).find(u'\uFFFD'), std::u16string::npos);
    }
}

TEST(Utf, Utf8LengthIsWhatToUtf8Writes) {
    // The texts include lone surrogates and a low-before-high pair, each of which becomes a
    // three-byte replacement, so Utf8Length must count them just as ToUtf8 writes them.
    const std::u16string texts[] = {u"", u"a", u"\u00E9", u"\u20AC", u"\U0001F600", std::u16string(1, char16_t(0xD800)),
                                    std::u16string{char16_t(0xDC00), char16_t(0xD800)}, u"a\u00E9\u20AC\U0001F600"};
    for (const auto& text : texts) EXPECT_EQ(Utf8Length(text), ToUtf8(text).size()) << ToUtf8(text);
}

} // namespace
} // namespace plenquor
