/*
 * Checks GetVCardNames on vCard text through a table of cards and expected full, first, middle and
 * last names. Full comes from FN when present. Otherwise it is first, middle and last joined by
 * single blanks, skipping empty parts. Quoted-printable values are decoded field by field, so an
 * encoded semicolon stays inside its name. Backslash escapes keep separators inside names and turn
 * an escaped line break into a blank. A card built by VCardPayload must read back its own names.
 */
#include "batch/vcard_names.h"

#include <gtest/gtest.h>

#include <string>

#include "core/utf.h"
#include "input/vcard_payload.h"

namespace plenquor {
namespace {

// One table row: the reason for the trace, the raw card text, and the four names expected.
struct NamesRead {
    const char* reason;
    std::u16string card;
    TVCardNames expected;  // full, first, middle, last
};

TEST(GetVCardNames, ReadsNameFields) {
    const NamesRead cases[] = {
        {"all fields", u"FN:Dr. Jane Q. Public\r\nN:Public;Jane;Quinn;Dr.;III\r\n",
         {u"Dr. Jane Q. Public", u"Jane", u"Quinn", u"Public"}},
        {"full joined without doubled blanks", u"N:Doe;John;;;\r\n", {u"John Doe", u"John", u"", u"Doe"}},
        {"full from first and middle", u"N:;Ann;Lee\r\n", {u"Ann Lee", u"Ann", u"Lee", u""}},
        {"N with fewer fields", u"N:Doe\r\n", {u"Doe", u"", u"", u"Doe"}},
        {"no names at all", u"BEGIN:VCARD\r\nEND:VCARD\r\n", {u"", u"", u"", u""}},
        {"fields decoded one by one, =3B stays inside",
         u"N;ENCODING=QUOTED-PRINTABLE:A=3BB;=C3=87a=C4=9Fla;;;\r\n",
         {u"\u00C7a\u011Fla A;B", u"\u00C7a\u011Fla", u"", u"A;B"}},
        {"FN decoded", u"FN;ENCODING=QUOTED-PRINTABLE:J=C3=B6rg=0AM=00ai\r\n", {u"J\u00F6rg Mai", u"", u"", u""}},
        {"escaped separators stay inside their name",
         u"N:O\\;Brien;Pat\\, Jr\r\nFN:Pat\\, Jr O\\;Brien\r\n", {u"Pat, Jr O;Brien", u"Pat, Jr", u"", u"O;Brien"}},
        {"an escaped line break is a blank, an escaped backslash one backslash",
         u"N:Two\\nLines;A\\\\B\r\n", {u"A\\B Two Lines", u"A\\B", u"", u"Two Lines"}},
        {"a card the composer made", VCardPayload(TVCardFields{u"Pat", u"O;Brien"}),
         {u"Pat O;Brien", u"Pat", u"", u"O;Brien"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const TVCardNames names = GetVCardNames(c.card);
        // Each field is compared as UTF-8 so that a mismatch prints readable text rather than
        // UTF-16 units.
        EXPECT_EQ(ToUtf8(names.full), ToUtf8(c.expected.full));
        EXPECT_EQ(ToUtf8(names.first), ToUtf8(c.expected.first));
        EXPECT_EQ(ToUtf8(names.middle), ToUtf8(c.expected.middle));
        EXPECT_EQ(ToUtf8(names.last), ToUtf8(c.expected.last));
    }
}

} // namespace
} // namespace plenquor
