#include "app/text_util.h"

#include <gtest/gtest.h>

namespace plenquor {
namespace {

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

TEST(DecodeTextFile, ByteOrderMarksAndTheAnsiFallback) {
    EXPECT_EQ(DecodeTextFile("\xEF\xBB\xBF" "caf\xC3\xA9"), u"caf\u00E9");
    EXPECT_EQ(DecodeTextFile("caf\xC3\xA9"), u"caf\u00E9");
    EXPECT_EQ(DecodeTextFile("caf\xE9 \x80"), u"caf\u00E9 \u20AC");      // Windows-1252
    EXPECT_EQ(DecodeTextFile(std::string_view("\xFF\xFE" "a\0\xE9\0", 6)), u"a\u00E9");  // UTF-16 LE
    EXPECT_EQ(DecodeTextFile(std::string_view("\xFE\xFF\0a\0\xE9", 6)), u"a\u00E9");  // UTF-16 BE
    EXPECT_EQ(DecodeTextFile(std::string_view("\xFF\xFE" "a\0b", 5)), u"a\uFFFD");    // odd final byte
    EXPECT_EQ(DecodeTextFile(""), u"");
    EXPECT_EQ(DecodeTextFile("\xEF\xBB\xBF" "a\xFF"), u"a\uFFFD");  // a mark before bad bytes still reads
}

TEST(DecodeUtf8Text, SkipsTheByteOrderMarkAndReplacesBadBytes) {
    EXPECT_EQ(DecodeUtf8Text("\xEF\xBB\xBF{a}b"), u"{a}b");
    EXPECT_EQ(DecodeUtf8Text("x\xFFy"), u"x\uFFFDy");
}

} // namespace
} // namespace plenquor
