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

// The update service as the tests run it, and one run of the program's check.
class UpdateCheck : public ::testing::Test {
protected:
    TUpdateCheckSetup Setup(const TLoopbackServer& server) const {
        return {.storeFile = FFolder / "ZANTIV" / "Plenquor" / "UpdateStore.ini",
                .checkAddress = server.Address("/php/check2.php"),
                .appTitle = u"ZANTIV - Plenquor",
                .appVersion = u"1.0",
                .osDescription = u"Debian GNU/Linux 12 (bookworm) (Version 6.1, Build 0, 64-bit Edition)",
                .localeName = u"de-DE",
                .machineGuid = u"0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0",
                .today = u"12/13/26"};
    }
    std::u16string Stored(const TUpdateCheckSetup& setup, std::u16string_view key) const {
        return TSettingsIni::Load(setup.storeFile).ReadString(u"Settings", key, u"(none)");
    }
    void Store(const TUpdateCheckSetup& setup, std::u16string_view key, std::u16string_view value) const {
        std::filesystem::create_directories(setup.storeFile.parent_path());
        TSettingsIni store = TSettingsIni::Load(setup.storeFile);
        store.WriteString(u"Settings", key, value);
        store.UpdateFile();
    }

    testing::TempFolder FFolder;
};

const TLoopbackAnswer kNewerVersion{200, "<version>1.1</version>\r\n<url>https://dl.example/plenquor-1.1.deb</url>\r\n"};

TEST_F(UpdateCheck, SendsTheFieldsInOrderAndStoresTheAnswer) {
    TLoopbackServer server(kNewerVersion);
    const TUpdateCheckSetup setup = Setup(server);
    const TUpdateCheckResult result = CheckNow(setup);

    ASSERT_EQ(server.Bodies().size(), 1u);
    EXPECT_EQ(server.Bodies()[0],
              "cmd=check&appname=ZANTIV+-+Plenquor&version=1.0"
              "&os=Debian+GNU%2FLinux+12+%28bookworm%29+%28Version+6.1%2C+Build+0%2C+64-bit+Edition%29"
              "&local=de-DE&guid=0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0&howmany=1");
    EXPECT_TRUE(result.updateAvailable);
    EXPECT_EQ(result.serverVersion, u"1.1");
    EXPECT_EQ(result.downloadUrl, u"https://dl.example/plenquor-1.1.deb");
    EXPECT_EQ(Stored(setup, u"CurrentVersion"), u"1.1");
    EXPECT_NE(Stored(setup, u"CurrentURL"), u"https://dl.example/plenquor-1.1.deb") << "kept scrambled";
    EXPECT_EQ(UnscrambleText(Stored(setup, u"CurrentURL")), u"https://dl.example/plenquor-1.1.deb");
    EXPECT_EQ(Stored(setup, u"InstalledVersion"), u"1.0");
    EXPECT_EQ(Stored(setup, u"LastUpdateCheck"), u"12/13/26");
    EXPECT_EQ(Stored(setup, u"LastUpdateCheckCount"), u"1");
}

TEST_F(UpdateCheck, ShowsThePopupOnlyForAnotherVersionThatReadsAsANumber) {
    struct Case {
        std::string version;
        bool popup;
    };
    const Case cases[] = {
        {"1.0", false},      // the running version
        {"0.9", true},       // an older one
        {"1.0.0.0", true},   // a longer text of the same
        {"2.4b", false},
        {"", false},
    };
    for (const Case& c : cases) {
        TLoopbackServer server(TLoopbackAnswer{200, "<version>" + c.version + "</version>\n<url>http://x.example/</url>"});
        testing::TempFolder folder;
        TUpdateCheckSetup setup = Setup(server);
        setup.storeFile = folder / "UpdateStore.ini";
        EXPECT_EQ(CheckNow(setup).updateAvailable, c.popup) << c.version;
        EXPECT_EQ(OffersOtherVersion(FromUtf8(c.version), u"1.0"), c.popup) << c.version;
    }
}

TEST_F(UpdateCheck, SendsAtMostFiveRequestsADayAndShowsThePopupOnTheFirstThree) {
    TLoopbackServer server(kNewerVersion);
    const TUpdateCheckSetup setup = Setup(server);
    std::vector<bool> popups;
    for (int run = 0; run < 6; ++run) popups.push_back(CheckNow(setup).updateAvailable);
    EXPECT_EQ(server.Bodies().size(), 5u);
    EXPECT_EQ(popups, (std::vector<bool>{true, true, true, false, false, false}));
    EXPECT_EQ(Stored(setup, u"HowMany"), u"6") << "every run counts";

    TUpdateCheckSetup nextDay = setup;
    nextDay.today = u"12/14/26";  // also what a changed date format gives
    EXPECT_TRUE(CheckNow(nextDay).updateAvailable);
    EXPECT_EQ(server.Bodies().size(), 6u);
    EXPECT_EQ(Stored(setup, u"LastUpdateCheckCount"), u"1");
}

TEST_F(UpdateCheck, ANewVersionStartsItsRunsFromOne) {
    TLoopbackServer server(kNewerVersion);
    const TUpdateCheckSetup setup = Setup(server);
    Store(setup, u"InstalledVersion", u"0.9");
    Store(setup, u"HowMany", u"41");
    CheckNow(setup);
    CheckNow(setup);
    ASSERT_EQ(server.Bodies().size(), 2u);
    EXPECT_TRUE(server.Bodies()[0].ends_with("&howmany=1"));
    EXPECT_TRUE(server.Bodies()[1].ends_with("&howmany=2"));

    Store(setup, u"HowMany", u"-7");
    CheckNow(setup);
    EXPECT_TRUE(server.Bodies()[2].ends_with("&howmany=1")) << "a negative count counts as none";
}

TEST_F(UpdateCheck, SendsNothingWhenNotificationsAreOff) {
    TLoopbackServer server(kNewerVersion);
    const TUpdateCheckSetup setup = Setup(server);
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

TEST_F(UpdateCheck, AnErrorAnswerOrAFailedExchangeChangesNothingStored) {
    struct Case {
        TLoopbackAnswer answer;
        const char* what;
    };
    const Case cases[] = {
        {{200, "ERROR: unknown product\n<url>http://evil.example/</url>"}, "an answer beginning with ERROR"},
        {{404, "<version>9.9</version>\n<url>http://x.example/</url>"}, "a 404 over plain HTTP"},
    };
    for (const Case& c : cases) {
        TLoopbackServer server(c.answer);
        testing::TempFolder folder;
        TUpdateCheckSetup setup = Setup(server);
        setup.storeFile = folder / "UpdateStore.ini";
        Store(setup, u"CurrentURL", ScrambleText(u"https://dl.example/old"));
        const TUpdateCheckResult result = CheckNow(setup);
        EXPECT_FALSE(result.updateAvailable) << c.what;
        EXPECT_EQ(result.downloadUrl, u"https://dl.example/old") << c.what;
        EXPECT_EQ(Stored(setup, u"CurrentVersion"), u"(none)") << c.what;
        EXPECT_EQ(server.Bodies().size(), 1u) << c.what;
    }
}

TEST_F(UpdateCheck, AMissingOrUnreadableLineReadsAsEmptyOrKeepsTheStoredAddress) {
    TLoopbackServer versionOnly(TLoopbackAnswer{200, "<version>1.1</version>"});
    TUpdateCheckSetup setup = Setup(versionOnly);
    Store(setup, u"CurrentURL", ScrambleText(u"https://dl.example/stored"));
    TUpdateCheckResult result = CheckNow(setup);
    EXPECT_TRUE(result.updateAvailable);
    EXPECT_EQ(result.downloadUrl, u"https://dl.example/stored");

    TLoopbackServer padded(TLoopbackAnswer{200, " <version>1.1</version>\n<url>http://x/</url> "});
    setup.checkAddress = padded.Address("/php/check2.php");
    result = CheckNow(setup);
    EXPECT_FALSE(result.updateAvailable);
    EXPECT_EQ(result.serverVersion, u"");
    EXPECT_EQ(result.downloadUrl, u"");
    EXPECT_EQ(UnscrambleText(Stored(setup, u"CurrentURL")), u"");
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
    for (const Case& c : cases) EXPECT_EQ(ExtractTag(c.line, u"Version"), c.value);
}

TEST(UrlScramble, RoundTripsAndRefusesWhatIsNotHex) {
    for (const std::u16string text : {u"", u"https://dl.example/plenquor-1.1.deb", u"https://ü.example/ä?q=€"}) {
        const std::u16string scrambled = ScrambleText(text);
        EXPECT_EQ(scrambled.size(), ToUtf8(text).size() * 2);
        EXPECT_EQ(UnscrambleText(scrambled), text);
        std::u16string lower = scrambled;
        for (char16_t& c : lower) c = AsciiLower(c);
        EXPECT_EQ(UnscrambleText(lower), text) << "hexadecimal in any case";
    }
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
    if (!guid.empty()) {
        EXPECT_EQ(guid.size(), 36u);
        std::string raw = testing::ReadBytes("/etc/machine-id");
        std::u16string rawText(raw.begin(), raw.end());
        std::u16string plain;
        for (const char16_t c : guid) {
            if (c != u'-') plain += c;
        }
        EXPECT_EQ(rawText.find(plain), std::u16string::npos) << "the app-specific identifier, not the machine's";
    }
    const std::u16string os = OperatingSystemDescription();
    EXPECT_NE(os.find(u" (Version "), std::u16string::npos);
    EXPECT_TRUE(os.ends_with(u"-bit Edition)"));
    EXPECT_FALSE(ShortDateText(0).empty());
}

} // namespace
} // namespace plenquor
