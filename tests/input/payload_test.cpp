#include <gtest/gtest.h>

#include "input/vcard_payload.h"
#include "input/wifi_payload.h"

namespace plenquor {
namespace {

TEST(VCardPayload, EmptyFieldsStillWriteEveryLine) {
    EXPECT_EQ(VCardPayload(TVCardFields{}),
              u"BEGIN:VCARD\rVERSION:3.0\rN:;\rFN: \rORG:\rTITLE:\rADR:;;;;;;\rTEL;WORK;VOICE:\r"
              u"TEL;CELL:\rTEL;FAX:\rEMAIL;WORK;INTERNET:\rURL:\rEND:VCARD");
}

TEST(VCardPayload, FirstNameOnly) {
    TVCardFields fields;
    fields[TVCardColumn::kFirstName] = u"Ann";
    const std::u16string card = VCardPayload(fields);
    EXPECT_NE(card.find(u"\rN:;Ann\r"), std::u16string::npos);
    EXPECT_NE(card.find(u"\rFN:Ann \r"), std::u16string::npos);
}

TEST(VCardPayload, PutsEachFieldInItsPlaceUnescaped) {
    const TVCardFields fields{u"First", u"Last", u"Mobile", u"Phone", u"Fax", u"Mail", u"Web",
                             u"Co; Inc", u"Title", u"Street", u"City", u"State", u"Country", u"Zip"};
    EXPECT_EQ(VCardPayload(fields),
              u"BEGIN:VCARD\rVERSION:3.0\rN:Last;First\rFN:First Last\rORG:Co; Inc\rTITLE:Title\r"
              u"ADR:;;Street;City;State;Zip;Country\rTEL;WORK;VOICE:Phone\rTEL;CELL:Mobile\r"
              u"TEL;FAX:Fax\rEMAIL;WORK;INTERNET:Mail\rURL:Web\rEND:VCARD");
}

struct WifiCase {
    const char* name;
    std::u16string ssid;
    std::u16string password;
    TWifiEncryption encryption;
    bool hidden;
    std::u16string payload;
};

TEST(WifiPayload, BuildsTheNetworkPayload) {
    const WifiCase cases[] = {
        {"no encryption keeps an empty P: part", u"Home", u"", TWifiEncryption::kNone, false,
         u"WIFI:T:nopass;S:Home;P:;H:false;;"},
        {"WPA, hidden", u"Home", u"secret", TWifiEncryption::kWpa, true, u"WIFI:T:WPA;S:Home;P:secret;H:true;;"},
        {"WEP", u"Home", u"12345", TWifiEncryption::kWep, false, u"WIFI:T:WEP;S:Home;P:12345;H:false;;"},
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

} // namespace
} // namespace plenquor
