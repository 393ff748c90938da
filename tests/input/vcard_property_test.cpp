/*
 * Tests GetVCardProperty, which returns the raw value of the first line whose property name
 * matches, in any letter case, before a ";" or ":". The value is everything after the first colon,
 * with outer blanks trimmed. Folded continuation lines are joined with their leading blank or tab
 * removed, and CR, LF or CR LF all end a line. When the parameters name QUOTED-PRINTABLE, a
 * trailing "=" joins the next line as it stands. That join does not happen before END:VCARD or at
 * the end of the text, so the "=" is then kept.
 */
#include "input/vcard_property.h"

#include <gtest/gtest.h>

#include <string>

#include "core/utf.h"

namespace plenquor {
namespace {

// One lookup: the card text, the property name asked for and the exact raw value expected, or an
// empty string when none matches.
struct PropertyRead {
    const char* reason;
    std::u16string text;
    std::u16string name;
    std::u16string expected;
};

// A group prefix such as "item1." and a longer name such as NICKNAME never match, and a line
// starting with a blank never counts as a property. An empty line stops unfolding.
TEST(GetVCardProperty, ReadsRawValues) {
    const PropertyRead cases[] = {
        {"simple", u"BEGIN:VCARD\r\nFN:Jane Doe\r\nEND:VCARD\r\n", u"FN", u"Jane Doe"},
        {"name in any case", u"BEGIN:VCARD\r\nfn:Jane Doe\r\nEND:VCARD\r\n", u"FN", u"Jane Doe"},
        {"first of two wins", u"FN:One\r\nFN:Two\r\n", u"FN", u"One"},
        {"missing property", u"BEGIN:VCARD\r\nN:Doe;Jane;;;\r\nEND:VCARD\r\n", u"FN", u""},
        {"parameters after ; ignored", u"N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=C3=96z;Ali;;;\r\n", u"N",
         u"=C3=96z;Ali;;;"},
        {"value keeps later colons", u"FN:a:b\r\n", u"FN", u"a:b"},
        {"group prefix does not match", u"item1.FN:Grouped\r\nFN:Plain\r\n", u"FN", u"Plain"},
        {"longer key does not match", u"NICKNAME:Nick\r\nN:Doe;;;;\r\n", u"N", u"Doe;;;;"},
        {"LF line ends", u"BEGIN:VCARD\nFN:Jane\nEND:VCARD\n", u"FN", u"Jane"},
        {"CR line ends", u"BEGIN:VCARD\rFN:Jane\rEND:VCARD\r", u"FN", u"Jane"},
        {"folded value unfolded", u"FN:Jane\r\n  Q.\r\n\tPublic\r\nEND:VCARD\r\n", u"FN", u"JaneQ.Public"},
        {"blank inside a folded part kept", u"FN:Jane \r\n Doe\r\n", u"FN", u"Jane Doe"},
        {"empty line ends the unfolding", u"FN:Jane\r\n\r\n Doe\r\n", u"FN", u"Jane"},
        {"continuation line is never a property", u" FN:Hidden\r\nFN:Shown\r\n", u"FN", u"Shown"},
        {"outer blanks trimmed", u"FN: \tJane \r\n", u"FN", u"Jane"},
        {"missing END:VCARD", u"BEGIN:VCARD\r\nFN:Jane", u"FN", u"Jane"},
        {"quoted-printable soft break continues on the next line",
         u"N;ENCODING=QUOTED-PRINTABLE:=C3=96zt=\r\n=C3=BCrk;Ali;;;\r\nEND:VCARD\r\n", u"N",
         u"=C3=96zt=C3=BCrk;Ali;;;"},
        {"bare QUOTED-PRINTABLE parameter, padded soft break",
         u"FN;CHARSET=UTF-8;QUOTED-PRINTABLE:Jo= \r\nhn\r\nEND:VCARD\r\n", u"FN", u"John"},
        {"after a soft break a leading blank is text, not folding",
         u"N;ENCODING=QUOTED-PRINTABLE:Van=\r\n der Berg;Jan;;;\r\n", u"N", u"Van der Berg;Jan;;;"},
        {"soft break before END:VCARD does not swallow it",
         u"FN;ENCODING=QUOTED-PRINTABLE:Jane=\r\nEND:VCARD\r\n", u"FN", u"Jane="},
        {"soft break at the end of the text", u"FN;ENCODING=QUOTED-PRINTABLE:Jane=", u"FN", u"Jane="},
        {"trailing = of a value not marked quoted-printable",
         u"FN:Jane=\r\nN:Doe;;;;\r\n", u"FN", u"Jane="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const std::u16string result = GetVCardProperty(c.text, c.name);
        // The result is printed as UTF-8 on failure so that non-ASCII text stays readable.
        EXPECT_EQ(result, c.expected) << ToUtf8(result);
    }
}

} // namespace
} // namespace plenquor
