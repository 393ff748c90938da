/*
 * Tests that DecodeQuotedPrintable decodes "=XX" escapes and soft line breaks, and leaves broken
 * escapes in the output as they stand.
 */
#include "input/quoted_printable.h"

#include <gtest/gtest.h>

#include <string>

namespace plenquor {
namespace {

struct Decoding {
    const char* reason;
    std::string encoded;
    std::string expected;
};

// An "=" not followed by two hex digits is kept, except at the very end, where it is a soft break
// and vanishes. "==41" keeps the first "=" and decodes "=41" to "A".
TEST(DecodeQuotedPrintable, DecodesAndToleratesBrokenInput) {
    const Decoding cases[] = {
        {"escapes", "=C3=96zt=C3=BCrk", "\xC3\x96zt\xC3\xBCrk"},
        {"lower-case hex digits", "=c3=b6", "\xC3\xB6"},
        {"escaped equals sign", "a=3Db", "a=b"},
        {"escaped NUL", "a=00b", std::string("a\0b", 3)},
        {"soft break at the end", "abc=", "abc"},
        {"soft break before CR LF", "ab=\r\ncd", "abcd"},
        {"soft break before LF", "ab=\ncd", "abcd"},
        {"one digit at the end", "ab=4", "ab=4"},
        {"not hex", "a=ZZb", "a=ZZb"},
        {"half hex", "a=4Zb", "a=4Zb"},
        {"doubled equals", "==41", "=A"},
        {"only equals", "=", ""},
        {"plain", "plain text", "plain text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(DecodeQuotedPrintable(c.encoded), c.expected);
    }
}

} // namespace
} // namespace plenquor
