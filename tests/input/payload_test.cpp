/*
 * Tests the payload builders. VCardPayload writes a fixed set of vCard 3.0 lines with escaped
 * values, EscapeVCardText, UnescapeVCardText and SplitVCardComponents handle the escapes, and
 * WifiPayload builds the "WIFI:" network string. Expected payloads are compared whole, or found as
 * a line between CR LFs so that the lines around them don't matter.
 */
#include <gtest/gtest.h>

#include "core/errors.h"
#include "input/vcard_payload.h"
#include "input/vcard_text_escape.h"
#include "input/wifi_payload.h"

namespace plenquor {
namespace {

// Every line is written even when its value is empty. FN is the first name, a space and the last
// name, so here it is a lone space.
TEST(VCardPayload, EmptyFieldsStillWriteEveryLine) {
    EXPECT_EQ(VCardPayload(TVCardFields{}),
              u"BEGIN:VCARD\r\nVERSION:3.0\r\nN:;\r\nFN: \r\nORG:\r\nTITLE:\r\nADR:;;;;;;\r\nTEL;WORK;VOICE:\r\n"
              u"TEL;CELL:\r\nTEL;FAX:\r\nEMAIL;WORK;INTERNET:\r\nURL:\r\nEND:VCARD");
}

TEST(VCardPayload, FirstNameOnly) {
    TVCardFields fields;
    fields[TVCardColumn::kFirstName] = u"Ann";
    const std::u16string card = VCardPayload(fields);
    EXPECT_NE(card.find(u"\r\nN:;Ann\r\n"), std::u16string::npos);
    EXPECT_NE(card.find(u"\r\nFN:Ann \r\n"), std::u16string::npos);
}

// In the output, ADR starts with two empty components and puts the zip before the country.
TEST(VCardPayload, PutsEachFieldInItsPlace) {
    const TVCardFields fields{u"First", u"Last", u"Mobile", u"Phone", u"Fax", u"Mail", u"Web",
                             u"Co Inc", u"Title", u"Street", u"City", u"State", u"Country", u"Zip"};
    EXPECT_EQ(VCardPayload(fields),
              u"BEGIN:VCARD\r\nVERSION:3.0\r\nN:Last;First\r\nFN:First Last\r\nORG:Co Inc\r\nTITLE:Title\r\n"
              u"ADR:;;Street;City;State;Zip;Country\r\nTEL;WORK;VOICE:Phone\r\nTEL;CELL:Mobile\r\n"
              u"TEL;FAX:Fax\r\nEMAIL;WORK;INTERNET:Mail\r\nURL:Web\r\nEND:VCARD");
}

// A semicolon or comma gets a backslash and a backslash is doubled. CR LF and a lone CR both
// become "\n", so no value can add a component or a line.
TEST(VCardPayload, EscapesValuesSoNoComponentMoves) {
    TVCardFields fields;
    fields[TVCardColumn::kLastName] = u"O;Brien";
    fields[TVCardColumn::kFirstName] = u"Pat, Jr";
    fields[TVCardColumn::kCompany] = u"A\\B";
    fields[TVCardColumn::kStreet] = u"Flat 3; 12 High St";
    fields[TVCardColumn::kCity] = u"Line\r\nbreak";
    fields[TVCardColumn::kState] = u"lone\rCR";
    const std::u16string card = VCardPayload(fields);
    EXPECT_NE(card.find(u"\r\nN:O\\;Brien;Pat\\, Jr\r\n"), std::u16string::npos);
    EXPECT_NE(card.find(u"\r\nFN:Pat\\, Jr O\\;Brien\r\n"), std::u16string::npos);
    EXPECT_NE(card.find(u"\r\nORG:A\\\\B\r\n"), std::u16string::npos);
    EXPECT_NE(card.find(u"\r\nADR:;;Flat 3\\; 12 High St;Line\\nbreak;lone\\nCR;;\r\n"), std::u16string::npos);
}

// Unescaping reads "\n" and "\N" alike as LF. A backslash before any other character, or at the
// end, is kept as it is.
TEST(VCardTextEscape, UndoesWhatItWritesAndLeavesStrayBackslashes) {
    const struct {
        const char* name;
        std::u16string escaped;
        std::u16string text;
    } cases[] = {
        {"each escape", u"a\\\\b\\;c\\,d\\:e\\nf\\Ng", u"a\\b;c,d:e\nf\ng"},
        {"a backslash before another letter stays", u"C:\\temp", u"C:\\temp"},
        {"a backslash at the end stays", u"end\\", u"end\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UnescapeVCardText(c.escaped), c.text);
    }
    const std::u16string every = u"\\;,\r\n\n\r:x";
    // The round trip keeps the text except its breaks: "\r\n", "\n" and "\r" each come back as a
    // single LF.
    EXPECT_EQ(UnescapeVCardText(EscapeVCardText(every)), u"\\;,\n\n\n:x");
}

// An escaped backslash does not escape the semicolon after it, so "back\\\\;slash" splits there.
// ";;" gives three empty parts, and a lone trailing backslash stays in its part.
TEST(VCardTextEscape, SplitsComponentsOnlyAtUnescapedSemicolons) {
    using Parts = std::vector<std::u16string_view>;
    EXPECT_EQ(SplitVCardComponents(u"O\\;Brien;Pat"), (Parts{u"O\\;Brien", u"Pat"}));
    EXPECT_EQ(SplitVCardComponents(u"back\\\\;slash"), (Parts{u"back\\\\", u"slash"}));
    EXPECT_EQ(SplitVCardComponents(u";;"), (Parts{u"", u"", u""}));
    EXPECT_EQ(SplitVCardComponents(u"trailing\\"), (Parts{u"trailing\\"}));
}

struct WifiCase {
    const char* name;
    std::u16string ssid;
    std::u16string password;
    TWifiEncryption encryption;
    bool hidden;
    std::u16string payload;
};

// With no encryption the payload still has an empty "P:" part. A value made only of hex digits,
// upper or lower case, is quoted, and each of backslash, semicolon, comma, colon and double quote
// is escaped with a backslash.
TEST(WifiPayload, BuildsTheNetworkPayload) {
    const WifiCase cases[] = {
        {"no encryption keeps an empty P: part", u"Home", u"", TWifiEncryption::kNone, false,
         u"WIFI:T:nopass;S:Home;P:;H:false;;"},
        {"WPA, hidden", u"Home", u"secret", TWifiEncryption::kWpa, true, u"WIFI:T:WPA;S:Home;P:secret;H:true;;"},
        {"WEP", u"Home", u"pass5", TWifiEncryption::kWep, false, u"WIFI:T:WEP;S:Home;P:pass5;H:false;;"},
        {"values made of hex digits are quoted", u"ABCDEF12", u"12345", TWifiEncryption::kWep, false,
         u"WIFI:T:WEP;S:\"ABCDEF12\";P:\"12345\";H:false;;"},
        {"lower-case hex digits too", u"cafe", u"0ff1ce", TWifiEncryption::kWpa, false,
         u"WIFI:T:WPA;S:\"cafe\";P:\"0ff1ce\";H:false;;"},
        {"one letter beyond F is no hex", u"CAFEG", u"x1", TWifiEncryption::kWpa, false,
         u"WIFI:T:WPA;S:CAFEG;P:x1;H:false;;"},
        {"special characters are escaped", u"My;Net", u"a\\b;c,d:e\"f", TWifiEncryption::kWpa, false,
         u"WIFI:T:WPA;S:My\\;Net;P:a\\\\b\\;c\\,d\\:e\\\"f;H:false;;"},
        {"other characters pass unchanged", u"Café 5G", u"p@ss word", TWifiEncryption::kWpa, false,
         u"WIFI:T:WPA;S:Café 5G;P:p@ss word;H:false;;"},
    };
    for (const WifiCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WifiPayload(c.ssid, c.password, c.encryption, c.hidden), c.payload);
    }
}

TEST(WifiPayload, RefusesANetworkWithoutAName) {
    // A network with an empty SSID is refused with Error.
    EXPECT_THROW(WifiPayload(u"", u"secret", TWifiEncryption::kWpa, false), Error);
}

} // namespace
} // namespace plenquor
