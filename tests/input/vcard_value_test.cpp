/*
 * Tests DecodeVCardValue on quoted-printable values. Escapes are gathered as UTF-8 bytes, and
 * invalid or cut-off sequences become U+FFFD. An encoded LF becomes a blank, an encoded NUL is
 * deleted and a trailing "=" is dropped. Malformed escapes and literal non-ASCII letters pass
 * through unchanged.
 */
#include "input/vcard_value.h"

#include <gtest/gtest.h>

#include <string>

#include "core/utf.h"

namespace plenquor {
namespace {

struct ValueDecoding {
    const char* reason;
    std::u16string value;
    std::u16string expected;
};

TEST(DecodeVCardValue, DecodesValues) {
    const ValueDecoding cases[] = {
        {"plain value unchanged", u"Jane Q. Public", u"Jane Q. Public"},
        {"quoted-printable UTF-8", u"=C3=96zt=C3=BCrk", u"\u00D6zt\u00FCrk"},
        {"encoded line break becomes a blank", u"Line=0Anext", u"Line next"},
        {"lower-case line break too", u"Line=0anext", u"Line next"},
        {"encoded NUL is deleted", u"a=00b", u"ab"},
        {"literal accented letters survive decoding", u"M\u00FCller=20Jr", u"M\u00FCller Jr"},
        {"soft break at the end dropped", u"Doe=", u"Doe"},
        {"broken escape kept", u"a=Zb", u"a=Zb"},
        {"invalid UTF-8 becomes U+FFFD", u"=D6zt=FCrk", u"\uFFFDzt\uFFFDrk"},
        {"truncated UTF-8 at the end", u"Jos=C3", u"Jos\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const std::u16string result = DecodeVCardValue(c.value);
        // The result is printed as UTF-8 on failure so that a wrong replacement character is
        // visible.
        EXPECT_EQ(result, c.expected) << ToUtf8(result);
    }
}

} // namespace
} // namespace plenquor
