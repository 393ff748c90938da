/*
 * Checks two text helpers. Trimming removes only control characters and spaces from both ends.
 * Splitting breaks lines at CR LF, LF or a lone CR.
 */
#include <gtest/gtest.h>

#include "core/lines.h"
#include "core/text.h"

namespace plenquor {
namespace {

TEST(TrimBlanks, RemovesControlCharactersAndSpacesAtBothEnds) {
    EXPECT_EQ(TrimBlanks(u" \t\r\n a b \x01"), u"a b");
    EXPECT_EQ(TrimBlanks(u"   "), u"");
    EXPECT_EQ(TrimBlanks(u"\u00A0x\u00A0"), u"\u00A0x\u00A0");  // no-break space is not a blank
}

TEST(SplitLines, EveryLineEnd) {
    using V = std::vector<std::u16string>;
    EXPECT_EQ(SplitLines(u""), V{});
    EXPECT_EQ(SplitLines(u"a"), V{u"a"});
    EXPECT_EQ(SplitLines(u"a\r\nb\nc\rd"), (V{u"a", u"b", u"c", u"d"}));
    EXPECT_EQ(SplitLines(u"a\n"), V{u"a"});
    // A final line end adds no empty line, but a blank line before it does: "a\n\n" gives "a" and
    // "".
    EXPECT_EQ(SplitLines(u"a\n\n"), (V{u"a", u""}));
    EXPECT_EQ(SplitLines(u"\r\r\n"), (V{u"", u""}));
    EXPECT_EQ(SplitLines(u"a\n\rb"), (V{u"a", u"", u"b"}));
}

} // namespace
} // namespace plenquor
