/*
 * Checks how a file's bytes are decoded to UTF-16. In automatic mode a byte-order mark decides
 * first, then UTF-8 validity, and otherwise the Windows-1252 reading is used. Bad bytes become
 * U+FFFD, except where UTF-8 is chosen strictly.
 */
#include "core/text_decoder.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/text_encoding.h"

namespace plenquor {
namespace {

using namespace std::string_literals;

TEST(DecodeText, AutomaticModeWeighsMarksThenFallsBackToAnsi) {
    const struct {
        const char* name;
        std::string bytes;
        std::u16string expected;
    } cases[] = {
        {"UTF-8 mark", "\xEF\xBB\xBF" "caf\xC3\xA9"s, u"caf\u00E9"},
        {"valid UTF-8", "caf\xC3\xA9"s, u"caf\u00E9"},
        {"Windows-1252", "caf\xE9 \x80"s, u"caf\u00E9 \u20AC"},
        {"UTF-16 LE mark", "\xFF\xFE" "a\0\xE9\0"s, u"a\u00E9"},
        {"UTF-16 BE mark", "\xFE\xFF\0a\0\xE9"s, u"a\u00E9"},
        {"odd final byte of UTF-16", "\xFF\xFE" "a\0b"s, u"a\uFFFD"},
        {"empty", ""s, u""},
        {"a UTF-8 mark before bad bytes still reads", "\xEF\xBB\xBF" "a\xFF"s, u"a\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file name is there for error messages; none of these cases throws.
        EXPECT_EQ(DecodeText(c.bytes, TTextEncoding::kAutomatic, "in.txt"), c.expected);
    }
}

TEST(DecodeText, OnlyTheStrictUtf8ChoiceRefusesBadBytesAfterAMark) {
    const std::string marked = "\xEF\xBB\xBF" "caf\xE9";
    // A UTF-8 mark wins over every other choice, so the bad byte after it becomes U+FFFD. Only an
    // explicit kUtf8 throws DecodingError instead.
    for (const TTextEncoding encoding : {TTextEncoding::kAutomatic, TTextEncoding::kAnsi, TTextEncoding::kAscii,
                                         TTextEncoding::kUnicode, TTextEncoding::kBigEndianUnicode,
                                         TTextEncoding::kUtf7}) {
        SCOPED_TRACE(static_cast<int>(encoding));
        EXPECT_EQ(DecodeText(marked, encoding, "in.txt"), u"caf\uFFFD");
    }
    EXPECT_THROW(DecodeText(marked, TTextEncoding::kUtf8, "in.txt"), DecodingError);
}

TEST(DecodeUtf8Text, SkipsTheByteOrderMarkAndReplacesBadBytes) {
    EXPECT_EQ(DecodeUtf8Text("\xEF\xBB\xBF{a}b"), u"{a}b");
    EXPECT_EQ(DecodeUtf8Text("x\xFFy"), u"x\uFFFDy");
}

} // namespace
} // namespace plenquor
