/*
 * Tests DroppedCharacterCount, which counts the characters of a text that the chosen encoding
 * cannot hold. A surrogate pair counts as one character, and auto and both UTF-8 choices drop
 * nothing.
 */
#include "qr/dropped_characters.h"

#include <gtest/gtest.h>

namespace plenquor {
namespace {

struct DroppedCase {
    const char* name;
    std::u16string text;
    TQRCodeEncoding encoding;
    std::size_t dropped;
};

TEST(DroppedCharacterCount, CountsWhatTheChosenEncodingCannotHold) {
    const DroppedCase cases[] = {
        {"numeric keeps only digits", u"Hello", qrNumeric, 5},
        {"numeric of digits", u"0123", qrNumeric, 0},
        {"alphanumeric drops lower case", u"AB-cd 12", qrAlphanumeric, 2},
        {"ISO 8859-1 drops above U+00FF", u"caf\u00E9 \u20AC", qrISO88591, 1},
        {"a character beyond the BMP counts once", u"a\U0001F600b", qrISO88591, 1},
        {"auto holds everything", u"\u20AC\U0001F600 x", qrAuto, 0},
        {"UTF-8 holds everything", u"\u20AC\U0001F600", qrUTF8BOM, 0},
        {"UTF-8 after a mark holds everything", u"\u20AC", qrUTF8NoBOM, 0},
        {"empty text", u"", qrNumeric, 0},
    };
    for (const DroppedCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DroppedCharacterCount(c.text, c.encoding), c.dropped);
    }
}

} // namespace
} // namespace plenquor
