#include "app/text_util.h"

#include <gtest/gtest.h>

namespace plenquor {
namespace {

TEST(TrimBlanks, RemovesControlCharactersAndSpacesAtBothEnds) {
    EXPECT_EQ(TrimBlanks(u" \t\r\n a b \x01"), u"a b");
    EXPECT_EQ(TrimBlanks(u"   "), u"");
    EXPECT_EQ(TrimBlanks(u"\u00A0x\u00A0"), u"\u00A0x\u00A0");  // no-break space is not a blank
}

TEST(SameText, IgnoresCaseOfCommonScripts) {
    EXPECT_TRUE(SameText(u"Settings", u"sETTINGS"));
    EXPECT_TRUE(SameText(u"Fran\u00C7ais", u"fran\u00E7ais"));
    EXPECT_TRUE(SameText(u"\u0141\u00F3d\u017A", u"\u0142\u00D3D\u0179"));  // Łódź
    EXPECT_TRUE(SameText(u"\u0391\u03B8", u"\u03B1\u0398"));                // Greek
    EXPECT_TRUE(SameText(u"\u0416\u0401", u"\u0436\u0451"));                // Cyrillic
    EXPECT_FALSE(SameText(u"a", u"b"));
    EXPECT_FALSE(SameText(u"a", u"aa"));
    EXPECT_FALSE(SameText(u"\u00D7", u"\u00F7"));  // multiplication and division signs
}

TEST(SplitLines, EveryLineEnd) {
    using V = std::vector<std::u16string>;
    EXPECT_EQ(SplitLines(u""), V{});
    EXPECT_EQ(SplitLines(u"a"), V{u"a"});
    EXPECT_EQ(SplitLines(u"a\r\nb\nc\rd"), (V{u"a", u"b", u"c", u"d"}));
    EXPECT_EQ(SplitLines(u"a\n"), V{u"a"});
    EXPECT_EQ(SplitLines(u"a\n\n"), (V{u"a", u""}));
    EXPECT_EQ(SplitLines(u"\r\r\n"), (V{u"", u""}));
    EXPECT_EQ(SplitLines(u"a\n\rb"), (V{u"a", u"", u"b"}));
}

TEST(DecodeTextFile, ByteOrderMarksAndTheAnsiFallback) {
    EXPECT_EQ(DecodeTextFile("\xEF\xBB\xBF" "caf\xC3\xA9"), u"caf\u00E9");
    EXPECT_EQ(DecodeTextFile("caf\xC3\xA9"), u"caf\u00E9");
    EXPECT_EQ(DecodeTextFile("caf\xE9 \x80"), u"caf\u00E9 \u20AC");      // Windows-1252
    EXPECT_EQ(DecodeTextFile(std::string_view("\xFF\xFE" "a\0\xE9\0", 6)), u"a\u00E9");  // UTF-16 LE
    EXPECT_EQ(DecodeTextFile(std::string_view("\xFE\xFF\0a\0\xE9", 6)), u"a\u00E9");  // UTF-16 BE
    EXPECT_EQ(DecodeTextFile(std::string_view("\xFF\xFE" "a\0b", 5)), u"a\uFFFD");    // odd final byte
    EXPECT_EQ(DecodeTextFile(""), u"");
}

TEST(DecodeUtf8Text, SkipsTheByteOrderMarkAndReplacesBadBytes) {
    EXPECT_EQ(DecodeUtf8Text("\xEF\xBB\xBF{a}b"), u"{a}b");
    EXPECT_EQ(DecodeUtf8Text("x\xFFy"), u"x\uFFFDy");
}

} // namespace
} // namespace plenquor
