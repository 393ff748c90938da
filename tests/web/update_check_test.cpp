/*
 * Tests the update check from end to end. CheckNow posts the check fields in a fixed order to a
 * loopback TLS service, reads a two-line answer, compares versions and keeps its state in the
 * Settings section of an INI store file. The UpdateCheck fixture builds a TUpdateCheckSetup with
 * fixed machine facts, a date text and trusted authorities. It also reads and seeds store keys, so
 * each test can start from a chosen state and check the one left behind. Separate tests cover
 * IsNewerVersion, ExtractTag, the hex scrambling of stored addresses, which link addresses may be
 * opened, and the system facts read from the running machine.
 */
#include "web/update_check.h"

#include "app/settings_ini.h"
#include "core/text.h"
#include "core/utf.h"
#include "tests/support/loopback_server.h"
#include "tests/support/temp_folder.h"
#include "web/system_facts.h"
#include "web/update_answer.h"
#include "web/url_scramble.h"

#include <gtest/gtest.h>

namespace plenquor {
namespace {

using testing::TLoopbackAnswer;
using testing::TLoopbackServer;

// The update service as the tests run it (over TLS, with a certificate the
// check is told to trust), and one run of the program's check.
class UpdateCheck : public ::testing::Test {
protected:
    // The server presents the fixture's identity, which the setup's authorities verify.
    TLoopbackServer Service(TLoopbackAnswer answer) const { return TLoopbackServer(std::move(answer), FTls.Identity()); }
    TUpdateCheckSetup Setup(const TLoopbackServer& server) const {
        // The fixture's store lives in a temporary folder of this test; tests that loop give each
        // case a folder of its own so no state carries over between cases.
        return {.storeFile = FFolder / "ZANTIV" / "Plenquor" / "UpdateStore.ini",
                .checkAddress = server.Address("/php/check2.php"),
                .appTitle = u"ZANTIV - Plenquor",
                .appVersion = u"1.0",
                .osDescription = u"Debian GNU/Linux 12 (bookworm) (Version 6.1, Build 0, 64-bit Edition)",
                .localeName = u"de-DE",
                .machineGuid = u"0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0",
                .today = u"12/13/26",
                .certificateAuthorities = FTls.Authorities()};
    }
    std::u16string Stored(const TUpdateCheckSetup& setup, std::u16string_view key) const {
        // "(none)" stands for a key that was never written, which tells it apart from a stored
        // empty value.
        return TSettingsIni::Load(setup.storeFile).ReadString(u"Settings", key, u"(none)");
    }
    void Store(const TUpdateCheckSetup& setup, std::u16string_view key, std::u16string_view value) const {
        // The store's folder is made first, so a key can be seeded before any check has run.
        std::filesystem::create_directories(setup.storeFile.parent_path());
        TSettingsIni store = TSettingsIni::Load(setup.storeFile);
        store.WriteString(u"Settings", key, value);
        // UpdateFile writes the change to disk, where the next CheckNow reads it.
        store.UpdateFile();
    }

    testing::TTrustedTls FTls;
    testing::TempFolder FFolder;
};

// The service's answer: a version element on the first line and a url element on the second.
const TLoopbackAnswer kNewerVersion{200, "<version>1.1</version>\r\n<url>https://dl.example/plenquor-1.1.deb</url>\r\n"};

TEST_F(UpdateCheck, SendsTheFieldsInOrderAndStoresTheAnswer) {
    TLoopbackServer server = Service(kNewerVersion);
    const TUpdateCheckSetup setup = Setup(server);
    const TUpdateCheckResult result = CheckNow(setup);

    ASSERT_EQ(server.Bodies().size(), 1u);
    // The order is fixed: cmd, appname, version, os, local, guid, howmany; on a fresh store
    // howmany is 1, counting this run.
    EXPECT_EQ(server.Bodies()[0],
              "cmd=check&appname=ZANTIV+-+Plenquor&version=1.0"
              "&os=Debian+GNU%2FLinux+12+%28bookworm%29+%28Version+6.1%2C+Build+0%2C+64-bit+Edition%29"
              "&local=de-DE&guid=0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0&howmany=1");
    EXPECT_TRUE(result.updateAvailable);
    EXPECT_EQ(result.serverVersion, u"1.1");
    EXPECT_EQ(result.downloadUrl, u"https://dl.example/plenquor-1.1.deb");
    EXPECT_EQ(Stored(setup, u"CurrentVersion"), u"1.1");
    // CurrentURL is kept scrambled, and UnscrambleText must give the address back.
    EXPECT_NE(Stored(setup, u"CurrentURL"), u"https://dl.example/plenquor-1.1.deb") << "kept scrambled";
    EXPECT_EQ(UnscrambleText(Stored(setup, u"CurrentURL")), u"https://dl.example/plenquor-1.1.deb");
    EXPECT_EQ(Stored(setup, u"InstalledVersion"), u"1.0");
    // LastUpdateCheck holds the setup's today text exactly as given, and LastUpdateCheckCount
    // counts the requests made on that day.
    EXPECT_EQ(Stored(setup, u"LastUpdateCheck"), u"12/13/26");
    EXPECT_EQ(Stored(setup, u"LastUpdateCheckCount"), u"1");
}

TEST(IsNewerVersion, OffersOnlyAStrictlyNewerVersion) {
    struct Case {
        std::u16string offered, running;
        bool newer;
        const char* why;
    };
    // Versions are up to eight dot-separated parts of ASCII digits, compared part by part as
    // numbers, with a missing part read as 0; anything else, an empty running version included, is
    // never newer. For example, 1.10 against 1.9 compares 10 with 9 and is newer, though it sorts
    // first as text.
    const Case cases[] = {
        {u"1.1", u"1.0", true, "the next minor version"},
        {u"2.0", u"1.9", true, "the next major version"},
        {u"1.10", u"1.9", true, "numbers, not text: 10 is more than 9"},
        {u"1.9", u"1.10", false, "numbers, not text: 9 is less than 10"},
        {u"1.0", u"1.0", false, "the running version"},
        {u"0.9", u"1.0", false, "an older version"},
        {u"1.0.0", u"1.0", false, "a missing part counts as 0"},
        {u"1.0.0.0", u"1.0", false, "two missing parts count as 0"},
        {u"1.0.0.1", u"1.0", true, "a further part that is not 0"},
        {u"1", u"1.0", false, "a shorter text of the same"},
        {u"1.01", u"1.0", true, "leading zeros are still numbers"},
        {u"999999999.0", u"1.0", true, "nine digits fit"},
        {u"4294967297", u"1.0", false, "too long a number, not wrapped round to 1"},
        {u"1.2.3.4.5.6.7.8", u"1.0", true, "eight parts"},
        {u"1.2.3.4.5.6.7.8.9", u"1.0", false, "too many parts"},
        {u"-1", u"1.0", false, "a sign"},
        {u"+2", u"1.0", false, "a sign"},
        {u"2.4b", u"1.0", false, "a letter"},
        {u"2.0 ", u"1.0", false, "a blank"},
        {u"1..2", u"1.0", false, "an empty part"},
        {u".2", u"1.0", false, "an empty first part"},
        {u"2.", u"1.0", false, "an empty last part"},
        {u"", u"1.0", false, "empty"},
        {u"２.0", u"1.0", false, "digits of another script"},
        {u"2.0", u"", false, "no running version to compare with"},
    };
    for (const Case& c : cases) EXPECT_EQ(IsNewerVersion(c.offered, c.running), c.newer) << c.why;
}

TEST_F(UpdateCheck, ShowsThePopupOnlyForANewerVersionAndStoresAnyValidOne) {
    struct Case {
        std::string version;
        bool popup;
        const char* why;
    };
    const Case cases[] = {
        {"1.1", true, "newer"},
        {"1.0", false, "the running version"},
        {"0.9", false, "older"},
        {"1.0.0.0", false, "a longer text of the running version"},
    };
    for (const Case& c : cases) {
        TLoopbackServer server = Service({200, "<version>" + c.version + "</version>\n<url>https://x.example/</url>"});
        testing::TempFolder folder;
        TUpdateCheckSetup setup = Setup(server);
        // The store path points into this case's own folder, so no case sees another's counts or
        // stored version.
        setup.storeFile = folder / "UpdateStore.ini";
        const TUpdateCheckResult result = CheckNow(setup);
        EXPECT_EQ(result.updateAvailable, c.popup) << c.why;
        EXPECT_FALSE(result.failed) << c.why;
        EXPECT_EQ(Stored(setup, u"CurrentVersion"), FromUtf8(c.version)) << c.why;
    }
}

TEST_F(UpdateCheck, SendsAtMostFiveRequestsADayAndShowsThePopupOnTheFirstThree) {
    TLoopbackServer server = Service(kNewerVersion);
    const TUpdateCheckSetup setup = Setup(server);
    std::vector<bool> popups;
    // Six runs on one day: requests stop after the fifth and popups after the third, while HowMany
    // counts every run, sent or not.
    for (int run = 0; run < 6; ++run) popups.push_back(CheckNow(setup).updateAvailable);
    EXPECT_EQ(server.Bodies().size(), 5u);
    EXPECT_EQ(popups, (std::vector<bool>{true, true, true, false, false, false}));
    EXPECT_EQ(Stored(setup, u"HowMany"), u"6") << "every run counts";

    // Any today text other than the stored one counts as a new day, so the request goes out again
    // and the day's count starts over at 1.
    TUpdateCheckSetup nextDay = setup;
    nextDay.today = u"12/14/26";  // also what a changed date format gives
    EXPECT_TRUE(CheckNow(nextDay).updateAvailable);
    EXPECT_EQ(server.Bodies().size(), 6u);
    EXPECT_EQ(Stored(setup, u"LastUpdateCheckCount"), u"1");
}

TEST_F(UpdateCheck, ANewVersionStartsItsRunsFromOne) {
    TLoopbackServer server = Service(kNewerVersion);
    const TUpdateCheckSetup setup = Setup(server);
    // A stored InstalledVersion other than the running one starts HowMany over, so the first run
    // sends 1 even though 41 is stored.
    Store(setup, u"InstalledVersion", u"0.9");
    Store(setup, u"HowMany", u"41");
    CheckNow(setup);
    CheckNow(setup);
    ASSERT_EQ(server.Bodies().size(), 2u);
    EXPECT_TRUE(server.Bodies()[0].ends_with("&howmany=1"));
    EXPECT_TRUE(server.Bodies()[1].ends_with("&howmany=2"));

    // A negative stored count is read as none, so the next run sends 1.
    Store(setup, u"HowMany", u"-7");
    CheckNow(setup);
    EXPECT_TRUE(server.Bodies()[2].ends_with("&howmany=1")) << "a negative count counts as none";
}

TEST_F(UpdateCheck, SendsNothingWhenNotificationsAreOff) {
    TLoopbackServer server = Service(kNewerVersion);
    const TUpdateCheckSetup setup = Setup(server);
    // StoreShowUpdate writes the notification switch into the same store file that CheckNow reads.
    StoreShowUpdate(setup.storeFile, false);
    const TUpdateCheckResult result = CheckNow(setup);
    EXPECT_FALSE(result.showUpdate);
    EXPECT_FALSE(result.requestSent);
    EXPECT_FALSE(result.updateAvailable);
    EXPECT_TRUE(server.Bodies().empty());
    EXPECT_EQ(Stored(setup, u"HowMany"), u"1") << "the run is still counted";

    StoreShowUpdate(setup.storeFile, true);
    EXPECT_TRUE(CheckNow(setup).updateAvailable);
}

// Only the service's own answer replaces what an earlier one stored: a
// captive portal's page or a cut-off answer must not erase the download
// address, and nothing goes to plain HTTP or an unverified server.
TEST_F(UpdateCheck, WhatIsNotTheServicesAnswerChangesNothingStored) {
    struct Case {
        TLoopbackAnswer answer;
        const char* why;
    };
    // Every answer must be refused: anything but a version line followed by a url line, and any
    // version that IsNewerVersion would refuse.
    const Case cases[] = {
        {{200, "ERROR: unknown product\n<url>http://evil.example/</url>"}, "an answer beginning with ERROR"},
        {{200, "<!DOCTYPE html>\n<html><head><title>Sign in to Wi-Fi</title></head>\n<body>...</body></html>\n",
          "text/html"},
         "a captive portal's page"},
        {{404, "<html>\n<body>Not Found</body>\n</html>"}, "an error page"},
        {{200, ""}, "an empty answer"},
        {{200, "<version>1.1</version>"}, "no url line"},
        {{200, "<version>1.1</version>\n<html>"}, "a second line that is no url element"},
        {{200, " <version>1.1</version>\n<url>http://x/</url>"}, "blanks around the version element"},
        {{200, "<version>2.4b</version>\n<url>http://x/</url>"}, "a version with a letter"},
        {{200, "<version>-1</version>\n<url>http://x/</url>"}, "a negative version"},
        {{200, "<version>1..2</version>\n<url>http://x/</url>"}, "an empty part"},
        {{200, "<version></version>\n<url>http://x/</url>"}, "an empty version"},
        {{200, "<version>99999999999999999999</version>\n<url>http://x/</url>"}, "an absurdly long number"},
    };
    for (const Case& c : cases) {
        TLoopbackServer server = Service(c.answer);
        testing::TempFolder folder;
        TUpdateCheckSetup setup = Setup(server);
        setup.storeFile = folder / "UpdateStore.ini";
        // The old address and version are seeded first, so any overwrite would show.
        Store(setup, u"CurrentURL", ScrambleText(u"https://dl.example/old"));
        Store(setup, u"CurrentVersion", u"0.9");
        const TUpdateCheckResult result = CheckNow(setup);
        EXPECT_TRUE(result.failed) << c.why;
        EXPECT_FALSE(result.updateAvailable) << c.why;
        // On failure the result still carries the stored download address, for a link to keep
        // working.
        EXPECT_EQ(result.downloadUrl, u"https://dl.example/old") << c.why;
        EXPECT_EQ(UnscrambleText(Stored(setup, u"CurrentURL")), u"https://dl.example/old") << c.why;
        EXPECT_EQ(Stored(setup, u"CurrentVersion"), u"0.9") << c.why;
        // The request went out exactly once; only its answer was refused.
        EXPECT_EQ(server.Bodies().size(), 1u) << c.why;
    }
}

TEST_F(UpdateCheck, ReachesTheServiceOverVerifiedHttpsOnly) {
    struct Case {
        bool tls, trusted;
        const char* why;
    };
    const Case cases[] = {
        {false, false, "a service that speaks only plain HTTP"},
        {true, false, "a certificate no trusted authority signed"},
    };
    for (const Case& c : cases) {
        // A null identity makes a server that speaks only plain HTTP.
        TLoopbackServer server(kNewerVersion, c.tls ? FTls.Identity() : nullptr);
        testing::TempFolder folder;
        TUpdateCheckSetup setup = Setup(server);
        setup.storeFile = folder / "UpdateStore.ini";
        // With no authorities, nothing can verify the fixture's certificate.
        if (!c.trusted) setup.certificateAuthorities.clear();
        Store(setup, u"CurrentURL", ScrambleText(u"https://dl.example/old"));
        const TUpdateCheckResult result = CheckNow(setup);
        // requestSent is true once a request was attempted, even though no body reached the
        // server.
        EXPECT_TRUE(result.requestSent) << c.why;
        EXPECT_TRUE(result.failed) << c.why;
        EXPECT_FALSE(result.updateAvailable) << c.why;
        EXPECT_EQ(result.downloadUrl, u"https://dl.example/old") << c.why;
        // "(none)" shows that CurrentVersion was never written.
        EXPECT_EQ(Stored(setup, u"CurrentVersion"), u"(none)") << c.why;
        EXPECT_TRUE(server.Bodies().empty()) << c.why;
    }
}

TEST_F(UpdateCheck, ReadsTheFirstTwoLinesOfTheAnswer) {
    struct Case {
        std::string answer;
        std::u16string version, url;
        const char* why;
    };
    // Lines may end in CR LF, a lone CR or LF; only the first two lines are read; an empty url
    // element is valid and replaces the stored address with nothing.
    const Case cases[] = {
        {"<version>1.1</version>\r\n<url>https://dl.example/a</url>\r\n", u"1.1", u"https://dl.example/a", "CR LF"},
        {"<version>1.1</version>\r<url>https://dl.example/a</url>", u"1.1", u"https://dl.example/a", "CR"},
        {"<version>1.1</version>\n<url>https://dl.example/a</url>\n<news>more</news>\n", u"1.1",
         u"https://dl.example/a", "further lines are not the check's"},
        {"<version>1.1</version>\n<url></url>", u"1.1", u"", "no download address: the link opens the home page"},
    };
    for (const Case& c : cases) {
        TLoopbackServer server = Service({200, c.answer});
        testing::TempFolder folder;
        TUpdateCheckSetup setup = Setup(server);
        setup.storeFile = folder / "UpdateStore.ini";
        Store(setup, u"CurrentURL", ScrambleText(u"https://dl.example/old"));
        const TUpdateCheckResult result = CheckNow(setup);
        EXPECT_FALSE(result.failed) << c.why;
        EXPECT_EQ(result.serverVersion, c.version) << c.why;
        EXPECT_EQ(result.downloadUrl, c.url) << c.why;
        EXPECT_EQ(UnscrambleText(Stored(setup, u"CurrentURL")), c.url) << c.why;
    }
}

TEST(ExtractTag, ReadsOnlyAWholeLineElement) {
    struct Case {
        std::u16string line;
        std::u16string value;
    };
    const Case cases[] = {
        {u"<version>1.2</version>", u"1.2"},
        {u"<version></version>", u""},
        {u" <version>1.2</version>", u""},
        {u"<version>1.2</version> ", u""},
        {u"<VERSION>1.2</VERSION>", u""},
        {u"<version>1.2", u""},
        {u"<version>", u""},
        {u"<url>http://x/</url>", u""},
    };
    // The name is passed as "Version", yet the line matches only with the tag in lower case, and
    // only when the element fills the whole line.
    for (const Case& c : cases) EXPECT_EQ(ExtractTag(c.line, u"Version"), c.value);
}

TEST(UrlScramble, RoundTripsAndRefusesWhatIsNotHex) {
    for (const std::u16string text : {u"", u"https://dl.example/plenquor-1.1.deb", u"https://ü.example/ä?q=€"}) {
        const std::u16string scrambled = ScrambleText(text);
        // Each UTF-8 byte becomes two hex digits, so a text of 3 UTF-8 bytes scrambles to 6
        // characters.
        EXPECT_EQ(scrambled.size(), ToUtf8(text).size() * 2);
        EXPECT_EQ(UnscrambleText(scrambled), text);
        std::u16string lower = scrambled;
        for (char16_t& c : lower) c = AsciiLower(c);
        EXPECT_EQ(UnscrambleText(lower), text) << "hexadecimal in any case";
    }
    // An odd length, a character that is not a hex digit, or a blank unscrambles to an empty text.
    for (const std::u16string garbage : {u"ZZ", u"4", u"4G41", u"41 42", u"http://x/"}) {
        EXPECT_EQ(UnscrambleText(garbage), u"");
    }
}

TEST(LinkAddress, OpensOnlyWebAddresses) {
    const std::string home = "https://www.zantiv.example/";
    struct Case {
        std::u16string url;
        std::string opened;
    };
    // Only http and https addresses, in any letter case, are opened as given; anything else, an
    // empty address included, opens the home page.
    const Case cases[] = {
        {u"https://dl.example/get", "https://dl.example/get"},
        {u"HTTP://dl.example/get", "HTTP://dl.example/get"},
        {u"file:///etc/passwd", home},
        {u"javascript:alert(1)", home},
        {u"/usr/bin/xterm", home},
        {u"", home},
    };
    for (const Case& c : cases) EXPECT_EQ(LinkAddress(c.url, home), c.opened);
}

TEST(SystemFacts, DescribeTheMachineWithoutItsRawIdentifier) {
    const std::u16string guid = ReadMachineGuid();
    // An empty GUID means none could be read, and the identifier checks are skipped.
    if (!guid.empty()) {
        EXPECT_EQ(guid.size(), 36u);
        std::string raw = testing::ReadBytes("/etc/machine-id");
        std::u16string rawText(raw.begin(), raw.end());
        std::u16string plain;
        for (const char16_t c : guid) {
            if (c != u'-') plain += c;
        }
        // With its dashes removed, the GUID must not appear inside /etc/machine-id, so the raw
        // machine identifier is not what gets sent.
        EXPECT_EQ(rawText.find(plain), std::u16string::npos) << "the app-specific identifier, not the machine's";
    }
    const std::u16string os = OperatingSystemDescription();
    // The description must end in the same " (Version ..., ...-bit Edition)" shape as the
    // fixture's osDescription.
    EXPECT_NE(os.find(u" (Version "), std::u16string::npos);
    EXPECT_TRUE(os.ends_with(u"-bit Edition)"));
    EXPECT_FALSE(ShortDateText(0).empty());
}

} // namespace
} // namespace plenquor
